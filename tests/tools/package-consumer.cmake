# Installs a companion library from its build folder into a fresh prefix, then builds a small
# caller that finds it by each spelling in NAMES (comma-separated) and links TARGET; with EXAMPLE set, configures
# that example project on its own against the prefix and checks that ctest lists EXAMPLE_TEST.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run-step.cmake)

run("installing ${LIBRARY_BUILD}" ${CMAKE_COMMAND} --install ${LIBRARY_BUILD} --prefix ${prefix})

set(configure_args -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_PREFIX_PATH=${prefix})
string(REPLACE "," ";" names "${NAMES}")
foreach(name IN LISTS names)
  set(caller ${WORK}/caller-${name})
  file(WRITE ${caller}/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(caller LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(${name} 1.0 REQUIRED)
add_executable(caller main.cpp)
target_link_libraries(caller PRIVATE ${TARGET})
")
  file(WRITE ${caller}/main.cpp "#include <${HEADER}>\nint main() { return 0; }\n")
  run("configuring a caller of find_package(${name})" ${CMAKE_COMMAND} -S ${caller}
      -B ${caller}/build ${configure_args})
  run("building a caller of find_package(${name})" ${CMAKE_COMMAND} --build ${caller}/build)
endforeach()

if(EXAMPLE)
  run("configuring ${EXAMPLE} on its own" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/example
      ${configure_args})
  run("listing the example's tests" ${CTEST} -N --test-dir ${WORK}/example)
  if(NOT output MATCHES "Test +#[0-9]+: ${EXAMPLE_TEST}\n")
    message(FATAL_ERROR "ctest does not find ${EXAMPLE_TEST} in the example project:\n${output}")
  endif()
endif()

# A companion library configured, built, tested and installed from its own folder SOURCE, as a
# user without the program's build does it; then a caller of the installed package builds the C++
# snippets of README and, with PROGRAM (comma-separated sources; FIXTURES_DEFINE names the macro
# that holds the folder FIXTURES), a test program against the package alone, which it runs.
# TARGETS (comma-separated) are built in the library's folder, all when empty; ALONE_TESTS is the
# regular expression of the tests run there, all when empty.
# Two compiles at a time: the test runs beside others, and a cold build is a minute of compiling.
set(jobs --parallel 2)
set(alone ${WORK}/alone)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run-step.cmake)

set(configure_args -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if(LAUNCHER)
  list(APPEND configure_args -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

run("configuring ${SOURCE} on its own" ${CMAKE_COMMAND} -S ${SOURCE} -B ${alone} ${configure_args})
set(targets)
if(TARGETS)
  string(REPLACE "," ";" targets "--target;${TARGETS}")
endif()
run("building ${SOURCE} on its own" ${CMAKE_COMMAND} --build ${alone} ${jobs} ${targets})
set(selection)
if(ALONE_TESTS)
  set(selection -R ${ALONE_TESTS})
endif()
run("testing ${SOURCE} on its own" ${CTEST} --test-dir ${alone} --output-on-failure
    --no-tests=error ${selection})
run("installing ${SOURCE}" ${CMAKE_COMMAND} --install ${alone} --prefix ${prefix})

# The library under its versioned name, found by its SONAME.
file(GLOB libraries ${prefix}/lib*/lib${LIBRARY}.so.1.0.0)
file(GLOB sonames ${prefix}/lib*/lib${LIBRARY}.so.1)
if(NOT libraries OR NOT sonames)
  message(FATAL_ERROR "lib${LIBRARY}.so.1.0.0 and its SONAME link are not installed in ${prefix}")
endif()

# The README's C++ snippets, each a file of the caller: they name the headers they need.
set(caller ${WORK}/caller)
file(READ ${README} readme)
# Semicolons would split the code as a CMake list: held as another mark until it is written.
string(REPLACE ";" "@SEMICOLON@" readme "${readme}")
string(REGEX MATCHALL "```cpp\n[^`]*```" blocks "${readme}")
if(NOT blocks)
  message(FATAL_ERROR "${README} holds no C++ snippet")
endif()
set(snippets)
set(index 0)
foreach(block IN LISTS blocks)
  string(REGEX REPLACE "^```cpp\n" "" code "${block}")
  string(REGEX REPLACE "```$" "" code "${code}")
  string(REPLACE "@SEMICOLON@" ";" code "${code}")
  math(EXPR index "${index} + 1")
  file(WRITE ${caller}/snippet${index}.cpp "${code}")
  list(APPEND snippets snippet${index}.cpp)
endforeach()
file(WRITE ${caller}/main.cpp "int main() { return 0; }\n")

set(program "")
if(PROGRAM)
  string(REPLACE "," ";" sources "${PROGRAM}")
  set(program "find_package(GTest REQUIRED)
add_executable(program ${sources})
set_target_properties(program PROPERTIES CXX_STANDARD 20)
target_compile_definitions(program PRIVATE ${FIXTURES_DEFINE}=\"${FIXTURES}\")
target_link_libraries(program PRIVATE ${TARGET} GTest::gtest)
")
endif()
file(WRITE ${caller}/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(caller LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(${PACKAGE} 1.0 REQUIRED)
add_executable(caller main.cpp ${snippets})
target_link_libraries(caller PRIVATE ${TARGET})
${program}")
run("configuring a caller of the installed ${PACKAGE}" ${CMAKE_COMMAND} -S ${caller}
    -B ${caller}/build ${configure_args} -DCMAKE_PREFIX_PATH=${prefix})
run("building a caller of the installed ${PACKAGE}" ${CMAKE_COMMAND} --build ${caller}/build
    ${jobs})
if(PROGRAM)
  run("running the test program against the installed ${PACKAGE}" ${caller}/build/program)
endif()

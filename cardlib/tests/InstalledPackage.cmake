# The installed card library as a caller sees it: installs the library's build folder into a fresh
# prefix, checks the versioned SONAME, builds a C caller found by each spelling of the package's
# name and runs its sharing, and runs the installed key command in both its forms, also with an
# output that takes nothing.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${ARGN}\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("installing ${LIBRARY_BUILD}" ${CMAKE_COMMAND} --install ${LIBRARY_BUILD} --prefix ${prefix})
file(GLOB library ${prefix}/lib*/libcardvane.so.1.*)
if(NOT library)
  message(FATAL_ERROR "no libcardvane.so.1.* installed under ${prefix}")
endif()
run("reading the library's dynamic section" ${OBJDUMP} -p ${library})
if(NOT output MATCHES "SONAME +libcardvane\\.so\\.1\n")
  message(FATAL_ERROR "the installed library's SONAME is not libcardvane.so.1:\n${output}")
endif()

set(key_form "^cvk_[0-9a-hjkmnp-tv-z]+\n$")
foreach(name cardvane Cardvane)
  set(caller ${WORK}/caller-${name})
  file(WRITE ${caller}/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(caller LANGUAGES C)
find_package(${name} 1.0 REQUIRED)
add_executable(caller main.c)
target_link_libraries(caller PRIVATE cardvane::cardvane)
")
  # A server and its client in one process through the installed library: a typed secret is
  # refused, a made key taken, a request without a reader answered "no card" (16), and once the
  # server is gone the client says so (26).
  file(WRITE ${caller}/main.c
"#include <cardvane.h>
#include <stdio.h>
#include <stdlib.h>
int main(void) {
    char key[CARDVANE_NET_KEY_LENGTH + 1];
    unsigned char address[2] = {0, 0x10}, reply[16];
    if (gen_net_MakeKey(key, sizeof key) != 0) return 1;
    setenv(\"CARDVANE_NET_SECRET\", \"SuperSecretPassword123!\", 1);
    if (gen_net_init(0, 8) != 1) return 2;
    setenv(\"CARDVANE_NET_SECRET\", key, 1);
    if (gen_net_init(0, 8) != 0 || gen_net_Thread(1) != 0) return 3;
    if (gen_netclient_init(\"127.0.0.1\", gen_net_Port()) != 0) return 4;
    int read = gen_netclient_Read(2, NULL, 0, address, 2, reply, 16);
    unsigned noCard = g_NetErr;
    gen_net_Close();
    int lost = gen_netclient_Read(2, NULL, 0, address, 2, reply, 16);
    printf(\"%d %u %d %u\\n\", read, noCard, lost, g_NetErr);
    return 0;
}
")
  run("configuring a caller of find_package(${name})" ${CMAKE_COMMAND} -S ${caller}
      -B ${caller}/build -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
      -DCMAKE_PREFIX_PATH=${prefix})
  run("building a caller of find_package(${name})" ${CMAKE_COMMAND} --build ${caller}/build)
  run("running the caller of find_package(${name})" ${caller}/build/caller)
  if(NOT output STREQUAL "1 16 1 26\n")
    message(FATAL_ERROR "the caller's sharing went otherwise: ${output}")
  endif()
endforeach()

run("running the installed cardvane-key" ${prefix}/bin/cardvane-key)
if(NOT output MATCHES "${key_form}")
  message(FATAL_ERROR "cardvane-key printed no key: ${output}")
endif()
set(file ${WORK}/sharing.env)
run("running cardvane-key into a file" ${prefix}/bin/cardvane-key ${file})
file(READ ${file} written)
if(NOT written MATCHES "^CARDVANE_NET_SECRET=cvk_[0-9a-hjkmnp-tv-z]+\n$" OR output MATCHES "cvk_")
  message(FATAL_ERROR "cardvane-key wrote ${written} and printed ${output}")
endif()
file(READ ${file} before)
execute_process(COMMAND ${prefix}/bin/cardvane-key ${file} RESULT_VARIABLE status
                ERROR_VARIABLE err)
file(READ ${file} after)
if(status EQUAL 0 OR NOT after STREQUAL before OR NOT err MATCHES "never written over")
  message(FATAL_ERROR "cardvane-key wrote over a file: ${status} ${err}")
endif()

# An output that takes nothing is told in one line, exit status other than 0, and no key is left.
set(unsaid ${WORK}/unsaid.env)
foreach(form printed written)
  set(arguments)
  if(form STREQUAL written)
    set(arguments ${unsaid})
  endif()
  execute_process(COMMAND ${prefix}/bin/cardvane-key ${arguments} OUTPUT_FILE /dev/full
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "^cardvane-key: [^\n]*standard output[^\n]*\n$"
     OR EXISTS ${unsaid})
    message(FATAL_ERROR "cardvane-key ${form} into a full output: ${status} ${err}")
  endif()
endforeach()

# Installs the build in BUILD_DIR into WORK_DIR/prefix, then builds and runs a C
# and a C++ consumer through find_package(mirel) and through pkg-config.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  message(STATUS "${out}")
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# find_package
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${WORK_DIR}/cmake_consumer
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_RPATH=${prefix}/lib)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake_consumer)
run(${WORK_DIR}/cmake_consumer/consumer_c)
run(${WORK_DIR}/cmake_consumer/consumer_cxx)

# pkg-config
file(GLOB pc_dirs ${prefix}/lib*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dirs}")
execute_process(COMMAND pkg-config --cflags --libs mirel OUTPUT_VARIABLE flags
  RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not find mirel in ${pc_dirs}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
get_filename_component(libdir ${pc_dirs} DIRECTORY)
run(${C_COMPILER} -std=c99 -Wall -Werror ${SOURCE_DIR}/consumer/consumer.c ${flags}
    -Wl,-rpath,${libdir} -o ${WORK_DIR}/pc_consumer_c)
run(${CXX_COMPILER} -std=c++17 -Wall -Werror ${SOURCE_DIR}/consumer/consumer.cpp ${flags}
    -Wl,-rpath,${libdir} -o ${WORK_DIR}/pc_consumer_cxx)
run(${WORK_DIR}/pc_consumer_c)
run(${WORK_DIR}/pc_consumer_cxx)

# Configures and builds the check program: cmake -DSRC=<this folder> -DBIN=<build folder> -P build.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC} -B ${BIN} -DCMAKE_BUILD_TYPE=Release RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The KVTML check program cannot be configured: install libkeduvocdocument-dev "
                      "(scripts/setup.sh installs it).")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BIN} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "The KVTML check program does not build.")
endif()

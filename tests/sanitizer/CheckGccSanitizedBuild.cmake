# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DCOMPILER=... -P CheckGccSanitizedBuild.cmake
# Configures a sanitized build with GCC 12 and compiles the source that reads
# through Qt's qendian.h, where that compiler warns falsely with -Warray-bounds.
file(REMOVE_RECURSE ${BUILD_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=Release -DCORVINEL_SANITIZE=ON
    -DCORVINEL_TESTS=OFF -DCORVINEL_BENCH=OFF
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the sanitized build failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR}
    --target src/platform/CMakeFiles/corvinel_platform.dir/Sound.cpp.o
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${BUILD_DIR})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sanitized build stopped:\n${output}")
endif()

# A build of everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# stopping at the first report. With CORVINEL_FUZZ the same build also carries
# libFuzzer's coverage instrumentation and makes the fuzz targets of
# tests/fuzz, so one sanitized build serves the test suite and the fuzzers.
option(CORVINEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CORVINEL_FUZZ "Build the libFuzzer targets (clang only; implies CORVINEL_SANITIZE)" OFF)

if(CORVINEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CORVINEL_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(CORVINEL_SANITIZE ON)
endif()

if(CORVINEL_SANITIZE)
  set(corvinel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${corvinel_sanitizers})
  add_link_options(${corvinel_sanitizers})
endif()
if(CORVINEL_FUZZ)
  # Coverage without comparison tracing: the records walk 32001 deals several
  # times per input, and tracing each comparison made a run ten times slower
  # than the reading it checks; the fuzzers start from real files instead.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp)
endif()

# MOXTN_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer for every
# target; the first report ends the program, so a test run fails on it.
# MOXTN_FUZZ: coverage for libFuzzer in every target and the fuzz targets of
# tests/fuzz as libFuzzer programs (clang only; switches MOXTN_SANITIZE on).
option(MOXTN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MOXTN_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)

if(MOXTN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MOXTN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  set(MOXTN_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MOXTN_SANITIZE)
  # A float converted to an int it does not fit is undefined too: clang checks
  # it under "undefined", GCC only when asked by name.
  set(_sanitizers address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    string(APPEND _sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_sanitizers})
endif()

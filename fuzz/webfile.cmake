# The food web file reader and writer (no Qt: the codec is plain C++).
trophnet_add_fuzzer(fuzz_webfile
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_webfile.cpp ${CMAKE_SOURCE_DIR}/web/WebFile.cpp
          ${CMAKE_SOURCE_DIR}/core/CodePage.cpp ${CMAKE_SOURCE_DIR}/core/LibraryText.cpp
          ${CMAKE_SOURCE_DIR}/core/FieldTests.cpp ${CMAKE_SOURCE_DIR}/core/NumberText.cpp
  LIBS
  # Inputs may grow past the 1 MiB bound of a library file.
  OPTIONS -max_len=1048700)

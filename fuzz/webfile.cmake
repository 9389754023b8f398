# The food web file reader and writer (Qt Core only for the names of the
# characters a refusal tells).
trophnet_add_fuzzer(fuzz_webfile
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_webfile.cpp ${CMAKE_SOURCE_DIR}/web/WebFile.cpp
          ${CMAKE_SOURCE_DIR}/core/CodePage.cpp ${CMAKE_SOURCE_DIR}/core/LibraryText.cpp
          ${CMAKE_SOURCE_DIR}/core/FieldTests.cpp ${CMAKE_SOURCE_DIR}/core/NumberText.cpp
          ${CMAKE_SOURCE_DIR}/platform/UnicodeText.cpp
  LIBS Qt6::Core
  # Inputs may grow past the 1 MiB bound of a library file.
  OPTIONS -max_len=1048700)

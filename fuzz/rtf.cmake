# The help documents' rich-text reader.
trophnet_add_fuzzer(fuzz_rtf
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_rtf.cpp ${CMAKE_SOURCE_DIR}/platform/RtfReader.cpp
          ${CMAKE_SOURCE_DIR}/core/CodePage.cpp
          ${CMAKE_SOURCE_DIR}/core/ReadFile.cpp ${CMAKE_SOURCE_DIR}/core/ErrnoText.cpp
  LIBS Qt6::Gui)

# The chemical and environment database over whatever file sits in its place.
trophnet_add_fuzzer(fuzz_chemenvdb
  SOURCES ${CMAKE_SOURCE_DIR}/fuzz/fuzz_chemenvdb.cpp ${CMAKE_SOURCE_DIR}/chemenv/ChemEnvDb.cpp
          ${CMAKE_SOURCE_DIR}/core/FieldTests.cpp ${CMAKE_SOURCE_DIR}/core/NumberText.cpp
          ${CMAKE_SOURCE_DIR}/core/CodePage.cpp ${CMAKE_SOURCE_DIR}/core/LibraryText.cpp
          ${CMAKE_SOURCE_DIR}/core/SimulationState.cpp ${CMAKE_SOURCE_DIR}/core/MessageTable.cpp
          ${CMAKE_SOURCE_DIR}/core/CasePath.cpp ${CMAKE_SOURCE_DIR}/core/DefaultItems.cpp
  LIBS Qt6::Core SQLite::SQLite3)

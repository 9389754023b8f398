# Lays the program's folders next to the built program. Help documents and
# icons belong to the program and follow the sources; the library files in
# Data/ (the database, the food web files, directory.txt) belong to the user
# once they exist, so they are seeded only when absent and a rebuild never
# replaces what the user changed.
set(TROPHNET_PROGRAM_DIR ${CMAKE_BINARY_DIR})
add_custom_target(program_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/HelpFile ${TROPHNET_PROGRAM_DIR}/HelpFile
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/Images ${TROPHNET_PROGRAM_DIR}/Images
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets/Data -DDST=${TROPHNET_PROGRAM_DIR}/Data
          -P ${CMAKE_SOURCE_DIR}/cmake/SeedData.cmake
  COMMAND trophnet_seeddb ${TROPHNET_PROGRAM_DIR}/Data/dbChemEnv.sqlite
          ${CMAKE_SOURCE_DIR}/assets/seed/Chem.csv ${CMAKE_SOURCE_DIR}/assets/seed/Env.csv
  COMMENT "Laying out HelpFile/, Images/ and seeding Data/")
add_dependencies(trophnet program_files)
add_dependencies(program_files trophnet_seeddb)

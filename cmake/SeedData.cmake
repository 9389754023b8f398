# Copies each file of SRC into DST only when DST has no file of that name.
file(MAKE_DIRECTORY ${DST})
file(GLOB seeds RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS seeds)
  if(NOT EXISTS ${DST}/${f} AND NOT IS_DIRECTORY ${SRC}/${f})
    file(COPY ${SRC}/${f} DESTINATION ${DST})
  endif()
endforeach()

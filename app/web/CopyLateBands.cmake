# CopyLateBands - puts the picture atlas's bands after the first (FROM/atlas-N.png, N >= 1) into the
# site's folder TO, which holds nothing else, so a band left by a longer atlas goes (cmake -P).
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(GLOB bands "${FROM}/atlas-*.png")
foreach(band IN LISTS bands)
  get_filename_component(name "${band}" NAME)
  if(NOT name STREQUAL "atlas-0.png")
    file(COPY "${band}" DESTINATION "${TO}")
  endif()
endforeach()

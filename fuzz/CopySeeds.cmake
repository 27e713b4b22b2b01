# Copies the files matching PATTERNS ('|'-separated globs) under each of DIRS ('|'-separated
# folders), recursively, into OUT, named by their path below their folder ('/' becomes '_').
# OUT is emptied first, so a seed removed from the sources leaves the corpus too.
string(REPLACE "|" ";" dirs "${DIRS}")
string(REPLACE "|" ";" patterns "${PATTERNS}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(dir ${dirs})
  get_filename_component(prefix ${dir} NAME)
  foreach(pattern ${patterns})
    file(GLOB_RECURSE found RELATIVE ${dir} ${dir}/${pattern})
    foreach(file ${found})
      string(REPLACE "/" "_" flat "${prefix}_${file}")
      configure_file(${dir}/${file} ${OUT}/${flat} COPYONLY)
    endforeach()
  endforeach()
endforeach()

# Writes the page into the build with the sizes of the game's files, which its loading bar
# counts against. cmake -DPAGE=<index.html> -DOUT=<folder> -P PageSizes.cmake
file(READ "${PAGE}" page)
set(sizes "")
foreach(name halves.js halves.wasm halves.data)
  file(SIZE "${OUT}/${name}" size)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "'${name}': ${size}")
endforeach()
string(REPLACE "{/* sizes */}" "{${sizes}}" page "${page}")
file(WRITE "${OUT}/index.html.part" "${page}")
file(RENAME "${OUT}/index.html.part" "${OUT}/index.html")

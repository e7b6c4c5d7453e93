# The wasm builds of SDL2, its ttf library, FreeType and Box2D, made by
# ./web from Debian's source packages. They stand in for the native pkg-config and Box2D targets.
set(HALVES_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where ./web installed the wasm libraries")
set(web_libraries)
foreach(lib SDL2_ttf freetype SDL2 box2d)
  find_library(web_lib_${lib} NAMES ${lib} PATHS "${HALVES_WEB_PREFIX}/lib" NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
  if(NOT web_lib_${lib})
    message(FATAL_ERROR "lib${lib}.a is not in ${HALVES_WEB_PREFIX}/lib: run ./web --build")
  endif()
  list(APPEND web_libraries "${web_lib_${lib}}")
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${HALVES_WEB_PREFIX}/include/SDL2"
                                                     "${HALVES_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_libraries})
add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE "${HALVES_WEB_PREFIX}/include")

# libc++ 13 keeps coroutines in std::experimental, behind the TS switch.
add_compile_options(-fcoroutines-ts)
# That switch is the toolchain's only way to coroutines, so its deprecation says nothing; and
# clang 14 takes a coroutine that starts another of its kind for endless recursion (g++ checks
# real recursion in the native build).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

# kestrix_include_root(TARGET FOLDER...): TARGET, and every target that links
# it, may include the headers of these folders of src/ ("core/FlashImage.h")
# and no others. Each library gets a folder of its own in the build tree that
# holds one link per source folder it exports, so that a header of a layer
# above is not on the include path at all and including it fails to compile.
# (The layering test, cmake/CheckLayering.cmake, also checks the finer order
# inside a folder, e.g. a feature's model files against its dialogs.)
function(kestrix_include_root target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# Each folder's headers are reached as "FOLDER/Name.h" only by the targets of that folder and by
# the targets that link one of them, so an include that crosses the layering the wrong way fails
# to build. The build tree holds, per folder, a directory with one link named after the folder.

# Sets `variable` to the directory through which FOLDER's headers are included.
function(velbrin_header_root folder variable)
  set(root ${PROJECT_BINARY_DIR}/headers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# Gives TARGET, and whatever links it, FOLDER's headers.
function(velbrin_expose_headers target folder)
  velbrin_header_root(${folder} root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
  else()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
endfunction()

# Gives every target of the calling folder the headers of FOLDERS: for the tests, benchmarks and
# fuzz targets, which reach across the whole tree by design.
function(velbrin_folder_sees)
  foreach(folder IN LISTS ARGN)
    velbrin_header_root(${folder} root)
    include_directories(${root})
  endforeach()
endfunction()

# Public include folders of the layers: <build>/include/<folder>/<layer> links to src/<layer> (or,
# for a narrower folder, to a few of its headers), so a target sees only the layers it links.
set(TQ46_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# tq46_include_folder(<folder> <layer> [<header> ...]): lays out <build>/include/<folder> and sets
# TQ46_INCLUDE_<folder> to it in the caller. With headers named, only those are reachable.
function(tq46_include_folder folder layer)
  set(dir ${TQ46_INCLUDE_ROOT}/${folder})
  set(source ${PROJECT_SOURCE_DIR}/src/${layer})
  if(ARGN)
    file(MAKE_DIRECTORY ${dir}/${layer})
    foreach(header IN LISTS ARGN)
      file(CREATE_LINK ${source}/${header} ${dir}/${layer}/${header} SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${source} ${dir}/${layer} SYMBOLIC)
  endif()
  set(TQ46_INCLUDE_${folder} ${dir} PARENT_SCOPE)
endfunction()

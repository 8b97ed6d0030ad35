# add_layer(NAME KIND FOLDER dir [EXCEPT dir...] [USES layer...])
#
# A library of every source file in a folder. Includes are written from the project's root, but that root is on no
# include path: each layer publishes only a link to its own folder, so an include that runs the wrong way does not build.
function(add_layer name kind)
    cmake_parse_arguments(LAYER "" "FOLDER" "EXCEPT;USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${LAYER_FOLDER}/*.cpp)
    foreach(excluded IN LISTS LAYER_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "/${excluded}")
    endforeach()
    add_library(${name} ${kind} ${sources})

    set(root ${PROJECT_BINARY_DIR}/include/${name})
    cmake_path(GET LAYER_FOLDER PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${LAYER_FOLDER} ${root}/${LAYER_FOLDER} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${LAYER_USES})
endfunction()

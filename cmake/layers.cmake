# The program is built in layers, each one library: platform (system, then desktop), core,
# widgets, pages, shell. A layer links only the layers below it. Its headers are included by
# the layer's folder name ("core/numbers/numbertexts.h"), and a library exports, as its
# include folder, a folder of the build that holds a link to its own source folder and
# nothing else: a layer sees the headers of the layers it links and no others, so an include
# that points upward does not compile.
function(volutrix_layer_headers target layer)
    set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
    file(MAKE_DIRECTORY "${root}")
    if(NOT EXISTS "${root}/${layer}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# The program is built in layers, each one library: platform's system part, platform's
# desktop part, core, widgets, pages, shell. A layer links only the layers below it. Its
# headers are included by the layer's folder ("core/numbers/numbertexts.h",
# "platform/system/system.h"), and a library exports, as its include folder, a folder of the
# build that holds a link to its own source folder and nothing else: a layer sees the
# headers of the layers it links and no others, so an include that points upward does not
# compile.
function(volutrix_layer_headers target layer)
    set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
    get_filename_component(parent "${root}/${layer}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${layer}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# Sets `out` to every .cpp file below the current folder, except the programs' main.cpp files.
# A new file or feature folder therefore needs no change to any list.
function(tarnox_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

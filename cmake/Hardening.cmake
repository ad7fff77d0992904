# Debian's usual hardening of the programs and the window module: stack protection,
# checked C library calls (_FORTIFY_SOURCE, which needs the optimizer, so not in Debug
# builds), position-independent programs, and relocations made read-only and bound at
# start (relro, now).
add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(LINKER:-z,relro,-z,now)

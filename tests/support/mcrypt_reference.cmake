# libmcrypt as an independent Rijndael for the cipher tests and benchmark
# (never linked into the program): target zelmar_mcrypt_reference.
include_guard(GLOBAL)
find_path(MCRYPT_INCLUDE_DIR mcrypt.h REQUIRED)
find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
add_library(zelmar_mcrypt_reference INTERFACE)
target_include_directories(zelmar_mcrypt_reference INTERFACE ${MCRYPT_INCLUDE_DIR}
                                                             ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zelmar_mcrypt_reference INTERFACE ${MCRYPT_LIBRARY})

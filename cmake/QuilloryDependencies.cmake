# Libraries found once for the whole build, so that every folder links the same targets.

# nlohmann_json is header only. A cross build must not search the build machine's /usr/include
# (its C library headers would shadow the target's), so it is given a folder that holds only
# the library's headers, taken from Debian's nlohmann-json3-dev.
if(CMAKE_CROSSCOMPILING)
  find_path(QUILLORY_NLOHMANN_JSON_HEADERS nlohmann/json.hpp
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(QUILLORY_JSON_INCLUDE ${PROJECT_BINARY_DIR}/json-headers)
  file(MAKE_DIRECTORY ${QUILLORY_JSON_INCLUDE})
  file(CREATE_LINK ${QUILLORY_NLOHMANN_JSON_HEADERS}/nlohmann ${QUILLORY_JSON_INCLUDE}/nlohmann
    SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${QUILLORY_JSON_INCLUDE})
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()

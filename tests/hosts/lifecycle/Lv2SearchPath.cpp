// The framework's LV2 hosting hands lilv a search path of its own (~/.lv2 and the system's LV2
// folders), which overrides LV2_PATH: a plug-in installed on the machine, such as a packaged
// release of this one, would meet the build's copies in the test host. The host is linked with
// --wrap=lilv_world_set_option (tests/hosts/CMakeLists.txt), so that every search path set on a
// lilv world passes through here and is replaced by LV2_PATH, which each test points at a scratch
// folder holding only what the build made. The vocabularies lilv needs come with the framework's
// hosting, which loads its own copies of them.

#include <cstdlib>
#include <cstring>

extern "C"
{
    struct LilvWorldImpl;
    struct LilvNodeImpl;

    // The framework's lilv (compiled into the host), as declared in its lilv.h.
    LilvNodeImpl* lilv_new_string (LilvWorldImpl* world, const char* str);
    void lilv_node_free (LilvNodeImpl* val);
    void __real_lilv_world_set_option (LilvWorldImpl* world, const char* uri, const LilvNodeImpl* value);

    void __wrap_lilv_world_set_option (LilvWorldImpl* world, const char* uri, const LilvNodeImpl* value);
}

void __wrap_lilv_world_set_option (LilvWorldImpl* world, const char* uri, const LilvNodeImpl* value)
{
    // LILV_OPTION_LV2_PATH
    const auto* testPath = std::getenv ("LV2_PATH");

    if (testPath == nullptr || std::strcmp (uri, "http://drobilla.net/ns/lilv#lv2-path") != 0)
    {
        __real_lilv_world_set_option (world, uri, value);
        return;
    }

    auto* path = lilv_new_string (world, testPath);
    __real_lilv_world_set_option (world, uri, path);
    lilv_node_free (path);
}

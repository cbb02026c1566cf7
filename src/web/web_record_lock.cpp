#include "web/web_record_lock.h"

#include <emscripten.h>

#include <cstdlib>

namespace turfdash {
namespace {

// Each returns a string the game frees: "" when all went well, else why not.
// clang-format off
EM_ASYNC_JS(char*, page_begin_record_save, (), {
    return allocateUTF8(await TurfDashPage.beginRecordSave());
});
EM_ASYNC_JS(char*, page_end_record_save, (), {
    return allocateUTF8(await TurfDashPage.endRecordSave());
});
// clang-format on

std::string taken(char* text) {
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

std::string WebRecordLock::acquire() { return taken(page_begin_record_save()); }

std::string WebRecordLock::release() { return taken(page_end_record_save()); }

}  // namespace turfdash

#pragma once

#include <string>

#include "records/record_lock.h"

namespace turfdash {

// The records' lock in the browser: the page takes the browser's lock shared by every tab of the
// site, brings the files in from the browser's storage as the last tab left them, and at the end
// stores the files written before it lets go. A storage that fails is told, never waited for.
class WebRecordLock : public RecordLock {
public:
    std::string acquire() override;
    std::string release() override;
};

}  // namespace turfdash

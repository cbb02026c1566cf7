#include "web/record_upload.h"

#include <memory>

#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"

namespace turfdash {

std::string_view record_file_for(std::string_view bytes) {
    // The tables are big enough to keep off the stack.
    if (auto table = std::make_unique<HallOfFame>(); read_hall_of_fame(bytes, *table))
        return HALL_OF_FAME_FILE;
    if (auto roll = std::make_unique<RollOfHonour>(); read_roll_of_honour(bytes, *roll))
        return ROLL_OF_HONOUR_FILE;
    return "";
}

}  // namespace turfdash

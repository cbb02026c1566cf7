/*
 * A wait moves the clock first, then hands over typed-ahead keys, and turns to the script only if
 * a key is wanted and none has come. An empty script is refilled by the responder; if it is still
 * empty, the wait ends in an exception.
 */
#include "console/scripted_backend.h"

namespace turfdash {

void ScriptedBackend::type(std::string_view keys) {
    for (char c : keys) type_key(std::string(1, c));
}

void ScriptedBackend::paste(std::string_view keys) {
    KeyQueue& pasted = script_.emplace_back();
    for (char c : keys) pasted.emplace_back(1, c);
}

void ScriptedBackend::type_bytes(std::string_view bytes) {
    KeyQueue keys;
    decoder_.feed(bytes, keys);
    decoder_.time_out(keys);
    for (std::string& key : keys) type_key(std::move(key));
}

void ScriptedBackend::type_ahead(std::string_view keys) {
    for (char c : keys) ahead_.emplace_back(1, c);
}

void ScriptedBackend::collect_keys(KeyQueue& keys) {
    for (; !ahead_.empty(); ahead_.pop_front()) keys.push_back(std::move(ahead_.front()));
}

void ScriptedBackend::advance_tick() {
    ++ticks_elapsed_;
    if (++tick_ == TICKS_PER_DAY) {
        tick_ = 0;
        // Year 0 means that no change of date was set.
        if (next_date_.year != 0) date_ = next_date_;
    }
}

void ScriptedBackend::wait(WaitFor what, KeyQueue& keys) {
    advance_tick();
    collect_keys(keys);
    // Keys the caller already had in the queue count too, and leave the script untouched.
    if (!waits_for_key(what) || !keys.empty()) return;

    ++key_waits_;
    if (keep_screens && shown_ != nullptr) screens.push_back(*shown_);
    // Each character becomes its own entry, so "ab" serves this wait and the next.
    if (script_.empty() && responder_ && shown_ != nullptr) type(responder_(*shown_));
    if (script_.empty()) throw GameInterrupted(0);
    for (std::string& key : script_.front()) keys.push_back(std::move(key));
    script_.pop_front();
}

}  // namespace turfdash

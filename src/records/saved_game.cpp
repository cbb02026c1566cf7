/*
 * Turns a game into lines of text and back. saved_game_bytes writes the parts in a fixed order
 * through Writer, from the version line to a closing "end". read_saved_game checks the version
 * line and hands the rest to SavedGameParser, which takes lines from Reader and words from Line in
 * that same order and stops at the first part that is missing, misplaced or out of range; nothing
 * is skipped or repaired. The order stands in both the writing and the reading code, so a change
 * to one needs the same change in the other, and a new version number if older files no longer
 * fit.
 */
#include "records/saved_game.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "game/schedule.h"

namespace turfdash {
namespace {

// The first line of every saved game; a file that begins with VERSION_PREFIX and another number
// was written by another version of the game.
constexpr std::string_view VERSION_PREFIX = "TURFDASH SAVED GAME ";
// Compared with the whole first line, so a carriage return before the line feed is enough to make
// it differ.
constexpr std::string_view VERSION_LINE = "TURFDASH SAVED GAME 2";
// The version before wrote the years of a game, always 3, on the line of the margin.
constexpr std::string_view YEARS_WRITTEN_VERSION_LINE = "TURFDASH SAVED GAME 1";
// Closes the file, so that one cut short after a complete line is still noticed.
constexpr std::string_view LAST_LINE = "end";

// Bounds owners' money as well as the prizes of champions and offers; it fits even a long of 32
// bits.
constexpr long MONEY_LIMIT = 1'000'000'000;
// A horse loses at most 16 points in a race, so no game takes one anywhere near this.
constexpr long LOWEST_FITNESS = -1000;
constexpr long RATING_LIMIT = 100;
// A race adds at most one win to a horse or jockey, so the races of a game bound the wins of
// either.
constexpr long WINS_LIMIT = RACES_IN_A_GAME;
constexpr long COLUMN_LIMIT = SCREEN_COLUMNS;  // a runner is drawn on the screen
// A winner's name has grown by its suffix when the game is saved at its results.
constexpr std::size_t WON_NAME_LIMIT = LINE_INPUT_LIMIT + WINNER_SUFFIX.size();
constexpr long YEAR_LIMIT = 9999;  // a calendar year, as the records keep it

// The words of the save point's stages and of the results' steps, as the file holds them.
struct StageWord {
    SavePoint::Stage stage;
    std::string_view word;
};
// Used both ways: stage_word looks up the word to write, and Line::stage the stage to read. The
// words are part of the file format, so changing one makes existing saves unreadable, and a new
// stage needs a row here.
constexpr StageWord STAGE_WORDS[] = {
    {SavePoint::Stage::meeting, "meeting"}, {SavePoint::Stage::entered, "entered"},
    {SavePoint::Stage::raced, "raced"},     {SavePoint::Stage::end_of_season, "end"},
    {SavePoint::Stage::results, "results"},
};
struct StepWord {
    RecordingStage::Step step;
    std::string_view word;
};
// Shared by step_word and Line::step in the same way as the stages' table.
constexpr StepWord STEP_WORDS[] = {
    {RecordingStage::Step::waiting, "waiting"},
    {RecordingStage::Step::writing, "writing"},
    {RecordingStage::Step::in, "in"},
};

std::string_view stage_word(SavePoint::Stage stage) {
    for (const StageWord& entry : STAGE_WORDS) {
        if (entry.stage == stage) return entry.word;
    }
    // Reached only by a stage without a row in the table; the empty word written for it would
    // match nothing when read back.
    return {};
}

std::string_view step_word(RecordingStage::Step step) {
    for (const StepWord& entry : STEP_WORDS) {
        if (entry.step == step) return entry.word;
    }
    return {};
}

// "TURFDASH SAVED GAME " and a version number.
bool names_a_version(std::string_view line) {
    if (!line.starts_with(VERSION_PREFIX)) return false;
    const std::string_view version = line.substr(VERSION_PREFIX.size());
    // At least one character, and only digits and points: "TURFDASH SAVED GAME 2.1" names a
    // version, "TURFDASH SAVED GAME 2a" does not.
    return !version.empty() && version.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Collects the file's text. Words are chained and parted by one blank, which is just what Line
// expects, and end() closes the line: word("players").number(3).end() gives "players 3" and a line
// feed.
class Writer {
public:
    // Writes a whole line at once, so it must be called at the start of one, after end() or
    // name_and_end().
    void line(std::string_view text) {
        bytes_ += text;
        bytes_ += '\n';
    }
    Writer& word(std::string_view text) {
        if (!at_line_start_) bytes_ += ' ';
        bytes_ += text;
        at_line_start_ = false;
        return *this;
    }
    Writer& number(long value) { return word(std::to_string(value)); }
    Writer& hex(std::uint64_t value) {
        // Sixteen digits hold any 64-bit value, so to_chars cannot run out of room. It writes no
        // closing zero byte, so the length comes from the end pointer it returns.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
        return word(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // A name ends its line, whatever it holds.
    void name_and_end(std::string_view name) {
        // The blank is written even before an empty name, because Line::name insists on it.
        bytes_ += ' ';
        bytes_ += name;
        end();
    }
    void end() {
        bytes_ += '\n';
        at_line_start_ = true;
    }
    // Moves the text out, so it can be called only on a Writer being given up, as in
    // std::move(out).bytes().
    std::string bytes() && { return std::move(bytes_); }

private:
    std::string bytes_;
    bool at_line_start_ = true;
};

// One line of the file, taken word by word; any word out of place spoils the line.
class Line {
public:
    // Only views the text, so the file's bytes must outlive the Line.
    explicit Line(std::string_view text) : rest_(text) {}

    // Takes the word from the line whether or not it is the expected one.
    bool word(std::string_view expected) { return next() == expected; }
    std::optional<SavePoint::Stage> stage() {
        const std::string_view text = next();
        for (const StageWord& entry : STAGE_WORDS) {
            if (entry.word == text) return entry.stage;
        }
        return std::nullopt;
    }
    std::optional<RecordingStage::Step> step() {
        const std::string_view text = next();
        for (const StepWord& entry : STEP_WORDS) {
            if (entry.word == text) return entry.step;
        }
        return std::nullopt;
    }
    std::optional<long> number(long lowest, long highest) {
        const std::string_view digits = next();
        long value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The word must be a number to its last character: "12x" fails because reading stops
        // before the x, and a value too large for a long fails with an error. A minus is accepted,
        // which fitness needs.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < lowest || value > highest) {
            return std::nullopt;
        }
        return value;
    }
    std::optional<std::uint64_t> hex() {
        const std::string_view digits = next();
        std::uint64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // As with number(), the whole word must be used up, so "0x1f" fails: reading stops at the
        // x. Any 64-bit value is in range.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return value;
    }
    // The rest of the line after one blank, as long as a player may type and with only the
    // characters one may type.
    std::optional<std::string> name(std::size_t limit = LINE_INPUT_LIMIT) {
        // The blank is tested first, so the size is at least 1 when 1 is taken off; the limit
        // counts the name without its blank.
        if (!rest_.starts_with(' ') || rest_.size() - 1 > limit) return std::nullopt;
        for (const char c : rest_) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        }
        std::string text(rest_.substr(1));
        // The name has used up the line, so finished() holds from here on.
        rest_ = {};
        return text;
    }
    // False also when a single blank is left at the end, so a line must stop right after its last
    // word.
    bool finished() const { return rest_.empty(); }

private:
    // Hands out the next word, or an empty one when the line has run out. The first word starts
    // the line, and each later one must follow exactly one blank: in "runner 2 7" the first call
    // leaves " 2 7". Two blanks in a row give an empty word, which no keyword or number accepts.
    std::string_view next() {
        if (!first_) {
            if (!rest_.starts_with(' ')) return {};
            rest_.remove_prefix(1);
        }
        first_ = false;
        const std::size_t end = rest_.find(' ');
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(word.size());
        return word;
    }

    std::string_view rest_;
    bool first_ = true;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::string_view> next_line() {
        const std::size_t end = rest_.find('\n');
        // A last piece without a line feed is not a line, so a file broken off within its final
        // line is refused even if the letters "end" are there.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Reads the saved game line by line into `game`; the text names the first thing found wrong.
class SavedGameParser {
public:
    SavedGameParser(std::string_view bytes, bool years_written, SavedGame& game)
        : reader_(bytes),
          years_written_(years_written),
          stages_read_(!years_written),
          game_(game) {}

    // Returns null when everything was read, or a phrase that read_saved_game completes with "
    // cannot be read". The game is filled in along the way, so after a failure it may be partly
    // changed.
    const char* parse() {
        GameState& state = game_.state;
        if (const char* wrong = point()) return wrong;
        {
            Line line = take();
            const auto players = number_after(line, "players", 1, MAX_PLAYERS);
            if (!players || !line.finished()) return "its players";
            state.player_count = static_cast<int>(*players);
        }
        if (!season()) return "its season";
        if (!random()) return "its chances";
        for (int k = 1; k <= OWNER_COUNT; ++k) {
            if (!owner(k)) return "an owner";
        }
        for (int h = 1; h <= HORSE_COUNT; ++h) {
            if (!horse(h)) return "a horse";
        }
        // Can be judged only once all horses are in.
        if (!each_jockey_rides_one_horse()) return "the jockeys' horses";
        for (int j = 1; j <= JOCKEY_COUNT; ++j) {
            if (!jockey(j)) return "a jockey";
        }
        if (!standings()) return "the standings";
        if (!runners()) return "the runners";
        if (const char* wrong = results()) return wrong;
        // The closing word must be there and nothing may follow it, not even an empty line.
        if (take_text() != LAST_LINE || !reader_.at_end()) return "its end";
        return nullptr;
    }

private:
    std::string_view take_text() {
        const auto line = reader_.next_line();
        // A missing line thus fails like a wrong one: its only word is a line feed, which no
        // keyword matches, and callers need no separate test for the end of the file.
        return line ? *line : std::string_view("\n");  // a text no line can be
    }
    Line take() { return Line(take_text()); }

    static std::optional<long> number_after(Line& line, std::string_view keyword, long lowest,
                                            long highest) {
        if (!line.word(keyword)) return std::nullopt;
        return line.number(lowest, highest);
    }

    // The computer owners' margin, which the version before wrote after the years of a game.
    bool season() {
        Line line = take();
        if (years_written_) {
            // The same value is passed as lowest and highest, so no other number of years is
            // accepted. The older line reads "years 3 " and the margin, the newer one "margin "
            // and the margin.
            if (!number_after(line, "years", YEARS_IN_A_GAME, YEARS_IN_A_GAME)) return false;
        } else if (!line.word("margin")) {
            return false;
        }
        const auto margin = line.number(0, HIGHEST_MARGIN);
        if (!margin || !line.finished()) return false;
        game_.state.entry_margin = static_cast<int>(*margin);
        return true;
    }

    // The stage of the save point, its year and its race. The last two stages come only after
    // the last race.
    const char* point() {
        Line line = take();
        if (!line.word("point")) return "its save point";
        const std::optional<SavePoint::Stage> stage = line.stage();
        const auto year = line.number(1, YEARS_IN_A_GAME);
        const auto race = line.number(1, RACES_PER_YEAR);
        if (!stage || !year || !race || !line.finished()) return "its save point";
        const bool after_the_season =
            *stage == SavePoint::Stage::end_of_season || *stage == SavePoint::Stage::results;
        // Either of these two stages with an earlier year or race contradicts itself and is
        // refused.
        if (after_the_season && (*year != YEARS_IN_A_GAME || *race != RACES_PER_YEAR)) {
            return "its save point";
        }
        if (!stages_read_ && *stage != SavePoint::Stage::meeting &&
            *stage != SavePoint::Stage::end_of_season) {
            return "its save point";
        }
        // The file holds the year and race once, in the point; the state gets its own copies from
        // there.
        game_.point = {static_cast<int>(*year), static_cast<int>(*race), *stage};
        game_.state.year = game_.point.year;
        game_.state.race_number = game_.point.race_number;
        return nullptr;
    }

    // A game saved at its results: how far each file has got, its champions and its offers.
    const char* results() {
        // The stage alone decides whether these lines are expected. For any other stage the next
        // line must already be "end", and game_.results stays empty.
        if (game_.point.stage != SavePoint::Stage::results) return nullptr;
        ResultsOnTheirWay& way = game_.results.emplace();
        Line line = take();
        // The line runs: recording, roll, its step and digest, hall, its step and digest.
        if (!line.word("recording") || !stage_of_file(line, "roll", way.progress.roll) ||
            !stage_of_file(line, "hall", way.progress.hall) || !line.finished()) {
            return "its results";
        }
        if (!counted("champions", way.results.champions, read_champion)) return "its champions";
        if (!counted("offers", way.results.offers, read_offer)) return "its offers";
        return nullptr;
    }

    static std::optional<ChampionEntry> read_champion(Line& line) {
        const auto prize = number_after(line, "champion", 0, MONEY_LIMIT);
        const auto players = line.number(1, MAX_PLAYERS);
        const auto year = line.number(0, YEAR_LIMIT);
        // The name comes last because it may hold blanks and so takes all the rest of the line.
        auto name = line.name();
        // The fields are tested together at the end: a failed one gives nothing, and reading on
        // past it does no harm because the entry is then dropped as a whole.
        if (!prize || !players || !year || !name) return std::nullopt;
        return ChampionEntry{std::move(*name), static_cast<double>(*prize),
                             static_cast<double>(*players), static_cast<double>(*year)};
    }

    static std::optional<FameEntry> read_offer(Line& line) {
        const auto prize = number_after(line, "offer", 0, MONEY_LIMIT);
        const auto year = line.number(0, YEAR_LIMIT);
        // An offer's name may carry the winner's suffix, so it gets the longer limit, unlike a
        // champion's.
        auto name = line.name(WON_NAME_LIMIT);
        if (!prize || !year || !name) return std::nullopt;
        return FameEntry{std::move(*name), static_cast<double>(*prize), static_cast<double>(*year)};
    }

    // A count line, then as many entries, one to a line; a game has at most one a player.
    template <typename Entry, typename ReadEntry>
    bool counted(std::string_view keyword, std::vector<Entry>& entries, ReadEntry read_entry) {
        Line count_line = take();
        const auto count = number_after(count_line, keyword, 0, MAX_PLAYERS);
        if (!count || !count_line.finished()) return false;
        // The count has been held to MAX_PLAYERS, so a damaged one cannot ask for a long run of
        // entries. If lines are missing, take() yields one that read_entry refuses.
        for (long k = 0; k < *count; ++k) {
            Line line = take();
            std::optional<Entry> entry = read_entry(line);
            if (!entry) return false;
            entries.push_back(std::move(*entry));
        }
        return true;
    }

    static bool stage_of_file(Line& line, std::string_view file, RecordingStage& stage) {
        if (!line.word(file)) return false;
        const std::optional<RecordingStage::Step> step = line.step();
        const auto digest = line.hex();
        if (!step || !digest) return false;
        // Set only when both the step and the digest were read.
        stage = RecordingStage{*step, *digest};
        return true;
    }

    bool random() {
        Line line = take();
        if (!line.word("random")) return false;
        // Takes as many words as the generator's state has, in the order saved_game_bytes wrote
        // them.
        for (std::uint64_t& word : game_.random) {
            const auto value = line.hex();
            if (!value) return false;
            word = *value;
        }
        // The generator never leaves the all-zero state, and every draw would come up the same.
        return line.finished() && game_.random != Random::State{};
    }

    bool owner(int k) {
        Line line = take();
        // With k as both lowest and highest, the owners must come in order with none left out or
        // repeated. Horses, jockeys and runners are numbered by the same rule.
        const auto number = number_after(line, "owner", k, k);
        const auto rating = line.number(0, RATING_LIMIT);
        const auto money = line.number(0, MONEY_LIMIT);
        auto name = line.name(WON_NAME_LIMIT);
        if (!number || !rating || !money || !name) return false;
        Owner& owner = game_.state.owners[k];
        owner = Owner{std::move(*name), static_cast<int>(*rating), *money};
        return true;
    }

    bool horse(int h) {
        Line line = take();
        const auto number = number_after(line, "horse", h, h);
        // Owners hold horses in pairs: 1 and 2 belong to owner 1, and 3 and 4 to owner 2, as (3 +
        // 1) / 2 and (4 + 1) / 2 both give 2. The file states the owner too, and it must agree.
        const long owner_of_horse = (h + 1) / 2;
        const auto owner = line.number(owner_of_horse, owner_of_horse);
        const auto fitness = line.number(LOWEST_FITNESS, FITNESS_CAP);
        const auto entered = line.number(0, 1);
        const auto wins = line.number(0, WINS_LIMIT);
        const auto jockey = line.number(1, JOCKEY_COUNT);
        auto name = line.name();
        if (!number || !owner || !fitness || !entered || !wins || !jockey || !name) return false;
        Horse& horse = game_.state.horses[h];
        horse.name = std::move(*name);
        horse.owner = static_cast<int>(*owner);
        horse.fitness = static_cast<int>(*fitness);
        horse.entered = *entered == 1;
        horse.wins = static_cast<int>(*wins);
        horse.jockey = static_cast<int>(*jockey);
        return true;
    }

    // The jockeys only ever change horses by swaps, so every jockey rides exactly one horse.
    bool each_jockey_rides_one_horse() const {
        OneBased<bool, JOCKEY_COUNT> riding{};
        for (const Horse& horse : game_.state.horses) {
            // horse() has already held the number to 1 to JOCKEY_COUNT, so it can index riding
            // without another test.
            if (riding[horse.jockey]) return false;
            riding[horse.jockey] = true;
        }
        return true;
    }

    bool jockey(int j) {
        Line line = take();
        const auto number = number_after(line, "jockey", j, j);
        const auto wins = line.number(0, WINS_LIMIT);
        auto name = line.name();
        if (!number || !wins || !name) return false;
        game_.state.jockeys[j] = Jockey{std::move(*name), static_cast<int>(*wins)};
        return true;
    }

    // Every owner once: the order the standings were last shown in.
    bool standings() {
        Line line = take();
        if (!line.word("standings")) return false;
        OneBased<bool, OWNER_COUNT> placed{};
        for (int place = 1; place <= OWNER_COUNT; ++place) {
            const auto owner = line.number(1, OWNER_COUNT);
            // As many different owners as there are places, each from 1 to OWNER_COUNT, means that
            // every owner is placed once.
            if (!owner || placed[static_cast<int>(*owner)]) return false;
            placed[static_cast<int>(*owner)] = true;
            game_.state.standings_order[place] = static_cast<int>(*owner);
        }
        return line.finished();
    }

    bool runners() {
        GameState& state = game_.state;
        Line count_line = take();
        // The count may be 0, in which case no runner lines follow. Its upper bound is also what
        // keeps slot within range below.
        const auto count = number_after(count_line, "runners", 0, RACING_HORSES);
        if (!count || !count_line.finished()) return false;
        state.runner_count = static_cast<int>(*count);
        for (int slot = 1; slot <= state.runner_count; ++slot) {
            Line line = take();
            const auto number = number_after(line, "runner", slot, slot);
            const auto horse = line.number(1, RACING_HORSES);
            const auto column = line.number(0, COLUMN_LIMIT);
            const auto out = line.number(0, 1);
            if (!number || !horse || !column || !out || !line.finished()) return false;
            // The file says 0 or 1, whatever values RUNNER_IN and RUNNER_OUT have in the program.
            state.runners[slot] = RunnerSlot{static_cast<int>(*horse), static_cast<int>(*column),
                                             *out == 1 ? RUNNER_OUT : RUNNER_IN};
        }
        return true;
    }

    Reader reader_;
    bool years_written_;
    bool stages_read_;  // the version before saved at the start of meetings and the end only
    SavedGame& game_;
};

// Writes what results(), read_champion and read_offer take back, in their order of words.
void write_results(Writer& out, const ResultsOnTheirWay& way) {
    out.word("recording");
    out.word("roll").word(step_word(way.progress.roll.step)).hex(way.progress.roll.digest);
    out.word("hall").word(step_word(way.progress.hall.step)).hex(way.progress.hall.digest);
    out.end();
    out.word("champions").number(static_cast<long>(way.results.champions.size())).end();
    for (const ChampionEntry& champion : way.results.champions) {
        // Prizes, players and years are doubles in the records but whole numbers in the file; the
        // cast drops any fraction.
        out.word("champion").number(static_cast<long>(champion.prize));
        out.number(static_cast<long>(champion.players)).number(static_cast<long>(champion.year));
        out.name_and_end(champion.name);
    }
    out.word("offers").number(static_cast<long>(way.results.offers.size())).end();
    for (const FameEntry& offer : way.results.offers) {
        out.word("offer")
            .number(static_cast<long>(offer.prize))
            .number(static_cast<long>(offer.year));
        out.name_and_end(offer.name);
    }
}

}  // namespace

std::string saved_game_bytes(const SavedGame& game) {
    // The saved game keeps only the generator's state, so a generator is set to that state to
    // share the other overload.
    Random random;
    random.restore(game.random);
    return saved_game_bytes(game.state, random, game.point,
                            game.results ? &*game.results : nullptr);
}

std::string saved_game_bytes(const GameState& state, const Random& random, const SavePoint& point,
                             const ResultsOnTheirWay* results) {
    // The state's own year and race number are not written; the point's are, and reading sets both
    // from them.
    Writer out;
    out.line(VERSION_LINE);
    out.word("point").word(stage_word(point.stage));
    out.number(point.year).number(point.race_number).end();
    out.word("players").number(state.player_count).end();
    out.word("margin").number(state.entry_margin).end();
    out.word("random");
    // All words go on the one "random" line, in the order of the state; the parser fills them back
    // by position.
    for (const std::uint64_t word : random.state()) out.hex(word);
    out.end();
    for (int k = 1; k <= OWNER_COUNT; ++k) {
        const Owner& owner = state.owners[k];
        out.word("owner").number(k).number(owner.rating).number(owner.money);
        out.name_and_end(owner.name);
    }
    for (int h = 1; h <= HORSE_COUNT; ++h) {
        const Horse& horse = state.horses[h];
        out.word("horse").number(h).number(horse.owner).number(horse.fitness);
        out.number(horse.entered ? 1 : 0).number(horse.wins).number(horse.jockey);
        out.name_and_end(horse.name);
    }
    for (int j = 1; j <= JOCKEY_COUNT; ++j) {
        const Jockey& jockey = state.jockeys[j];
        out.word("jockey").number(j).number(jockey.wins);
        out.name_and_end(jockey.name);
    }
    out.word("standings");
    // A place is known only by its position in the line, first place first.
    for (const int owner : state.standings_order) out.number(owner);
    out.end();
    out.word("runners").number(state.runner_count).end();
    for (int slot = 1; slot <= state.runner_count; ++slot) {
        const RunnerSlot& runner = state.runners[slot];
        out.word("runner").number(slot).number(runner.horse).number(runner.column);
        // Any state other than RUNNER_OUT is written as 0 and read back as RUNNER_IN.
        out.number(runner.state == RUNNER_OUT ? 1 : 0).end();
    }
    // At the results stage the caller must pass the results, since the parser will then look for
    // these lines; at any other stage they are left out even if given.
    if (point.stage == SavePoint::Stage::results && results) write_results(out, *results);
    out.line(LAST_LINE);
    return std::move(out).bytes();
}

// Ends in one of three ways: the status read with the game filled in, the status other_version for
// a file that names a version not known here, or a problem text for the person who wanted the
// game.
SavedGameReading read_saved_game(std::string_view bytes) {
    SavedGameReading reading;
    const std::size_t first_end = bytes.find('\n');
    // Without a line feed first_end is npos, and the whole text counts as the first line.
    const std::string_view first_line = bytes.substr(0, first_end);
    const bool years_written = first_line == YEARS_WRITTEN_VERSION_LINE;
    if (first_line != VERSION_LINE && !years_written) {
        if (names_a_version(first_line)) {
            reading.status = SavedGameReading::Status::other_version;
        } else {
            reading.problem = "it is no saved game";
        }
        return reading;
    }
    // Starting from a new game gives whatever the file does not hold its opening value.
    reading.game.state = new_game_state();
    // If the text is just the version line without a line feed, npos + 1 wraps to 0 and the parser
    // sees that line again; finding no complete line, it reports the save point.
    SavedGameParser parser(bytes.substr(first_end + 1), years_written, reading.game);
    if (const char* wrong = parser.parse()) {
        // Joins the parser's phrase into a sentence, such as "its season cannot be read".
        reading.problem = std::string(wrong) + " cannot be read";
        return reading;
    }
    // Set only after the parser has accepted everything up to the closing line.
    reading.status = SavedGameReading::Status::read;
    return reading;
}

}  // namespace turfdash

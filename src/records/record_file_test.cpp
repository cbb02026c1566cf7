/*
 * Checks the line format of the record files from both sides: the exact bytes RecordWriter makes,
 * the looser spellings RecordReader takes, and the round trip between them. A reader hands out
 * fields in order from the front, and read_whole() is asked last, once the fields have been taken.
 * The tests on RecordFileTest then go to the disk, giving read_record_file() missing, odd and
 * oversized files. Its FileContents, with a flag for whether the bytes were read in full, is what
 * must_keep_old_file() decides on.
 */
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "test_files.h"

namespace turfdash {
namespace {

TEST(RecordWriter, WritesNumbersInThePrintedFormAndTextAsItStands) {
    // clang-format off
    const struct {
        double value;
        std::string_view line;
    } numbers[] = {
        {0, " 0 \r\n"},        {1, " 1 \r\n"},         {1993, " 1993 \r\n"},
        {45000, " 45000 \r\n"}, {-5, "-5 \r\n"},        {9999999, " 9999999 \r\n"},
        {12.5, " 12.5 \r\n"},   {2e7, " 2E+07 \r\n"},  {12345678, " 1.234568E+07 \r\n"},
        {9999999.99999, " 1E+07 \r\n"},
    };
    // clang-format on
    for (const auto& [value, line] : numbers) {
        // Each case needs a fresh writer, since bytes() gathers every field written so far.
        RecordWriter writer;
        writer.write_number_field(value);
        EXPECT_EQ(line, writer.bytes()) << value;
    }
    // Text gets no quotes, escapes or trimming, only its CR LF, so an empty text is a bare line
    // end and still takes up a line.
    RecordWriter writer;
    writer.write_text_field("OSK PELLOW");
    writer.write_text_field("");
    writer.write_text_field(" A, \"B\" \x9C ");
    EXPECT_EQ("OSK PELLOW\r\n\r\n A, \"B\" \x9C \r\n", writer.bytes());
}

// Blanks in front are skipped, then come an optional minus and at least one digit; a fraction and
// an exponent may follow, and reading stops at the first character that does not fit. So " 7.25x"
// is 7.25, while "+5", ".5" and "- 5" have no digit where one must stand and give 0. Numbers too
// big are held at RECORD_NUMBER_LIMIT with their sign kept. The exponent is weighed together with
// the digits: 0.0001E+400 is still far too big.
TEST(RecordReader, NumberLineIsTheNumberItBeginsWith) {
    // clang-format off
    const struct {
        std::string line;
        double value;
    } cases[] = {
        {" 45000 ", 45000},
        {"45000", 45000},
        {"   7", 7},
        {"-12 ", -12},
        {" 7.25x", 7.25},
        {" 12. ", 12},
        {" 1993 and more", 1993},
        {" 2E+07 ", 2e7},
        {" 1.234568E+07 ", 12345680},
        {" 5E-2", 0.05},
        {" 5E", 5},     // an exponent needs digits
        {" 5E+x", 5},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"+5", 0},
        {".5", 0},
        {"\x9C 5", 0},
        {"0045", 45},
        {std::string(400, '9'), RECORD_NUMBER_LIMIT},
        {"-" + std::string(400, '9'), -RECORD_NUMBER_LIMIT},
        {" 1E+99999999999", RECORD_NUMBER_LIMIT},
        {" 1E-99999999999", 0},
        {" 0." + std::string(400, '0') + "1", 0},
        {" 0.0001E+400", RECORD_NUMBER_LIMIT},
        {" 3E+20", RECORD_NUMBER_LIMIT},
        // Read to the nearest double, halfway cases to the even one, below the smallest normal
        // double too, and to 0 only past the smallest of all.
        {" 0.1", 0.1},
        {" 9007199254740993 ", 9007199254740992.0},
        {" 9007199254740995 ", 9007199254740996.0},
        {" 2.2250738585072011E-308", 2.2250738585072009e-308},
        {" 1E-310", 1e-310},
        {" -1E-320", -1e-320},
        {" 3E-324", 4.9406564584124654e-324},
        {" 2E-324", 0},
        {" 0E-400", 0},
        {" 1.7976931348623159E+308", RECORD_NUMBER_LIMIT},
    };
    // clang-format on
    for (const auto& [line, value] : cases) {
        // The line is cut to 40 characters, or the cases of 400 digits would swamp a failure
        // message.
        EXPECT_EQ(value, number_field_value(line)) << '"' << line.substr(0, 40) << '"';
    }
}

// Commas and quotes separate nothing here: a line is one field, and its trailing blanks belong to
// it.
TEST(RecordReader, TextLineKeepsEverythingButItsLeadingBlanks) {
    RecordReader reader("  SMITH, JONES  \r\n\"QUOTED\"\r\n\r\n\x9C\x80\xFF\xAE\r\n");
    EXPECT_EQ("SMITH, JONES  ", reader.read_text_field());
    EXPECT_EQ("\"QUOTED\"", reader.read_text_field());
    EXPECT_EQ("", reader.read_text_field());
    EXPECT_EQ("\x9C\x80\xFF\xAE", reader.read_text_field());
    // The empty line above gave "", which is a field; nullopt means that no line is left,
    // whichever kind of field is asked for.
    EXPECT_EQ(std::nullopt, reader.read_text_field());
    EXPECT_EQ(std::nullopt, reader.read_number_field());
}

// CR LF counts as one end: taken as two, it would put an empty field between A and B. The one
// empty field expected comes from the CR LF that stands alone after D.
TEST(RecordReader, LinesEndAtCrLfOrALoneLfOrCrAndTheLastMayLackItsEnd) {
    RecordReader reader("A\r\nB\nC\rD\r\n\r\nE");
    for (std::string_view expected : {"A", "B", "C", "D", "", "E"}) {
        EXPECT_EQ(expected, reader.read_text_field());
    }
    EXPECT_EQ(std::nullopt, reader.read_text_field());
}

TEST(RecordReader, EndOfDataByteEndsTheFileWhereverItStands) {
    // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
    // and would swallow the 34.
    RecordReader mid_line(
        " 12\x1A"
        "34 \r\nNEXT\r\n");
    // The field cut by the end byte still counts with what stands before it, 12, while the rest of
    // its line and the whole next line are gone.
    EXPECT_EQ(12, mid_line.read_number_field());
    EXPECT_EQ(std::nullopt, mid_line.read_text_field());

    RecordReader at_start(
        "\x1A"
        " 1 \r\n");
    // With the end byte first there is no line at all, so the answer is nullopt and not the 0 an
    // empty number line gives.
    EXPECT_EQ(std::nullopt, at_start.read_number_field());

    RecordReader after_line("NAME\r\n\x1A");
    EXPECT_EQ("NAME", after_line.read_text_field());
    EXPECT_EQ(std::nullopt, after_line.read_number_field());
}

// Every field the game writes reads back as the game writes it, so no file the game wrote ever
// calls for a backup, whatever its names (an empty one, " (winner)" for a winner without a name)
// or numbers hold.
TEST(RecordReader, WhatTheGameWritesReadsBackAsWritten) {
    std::vector<double> numbers = {0, 12.5, 0.05, -0.5, 9999999.99999, 12345678, 1993, 2027};
    // Runs through the powers of ten up to the limit, with neighbours on both sides, where the
    // printed form gains a digit or turns to an exponent. The last factor carries the values past
    // RECORD_NUMBER_LIMIT, and those must come back as written too.
    for (double power = 1; power <= RECORD_NUMBER_LIMIT; power *= 10) {
        for (double value : {power - 1, power, power + 1, 3.5 * power, 7654321 * power}) {
            numbers.push_back(value);
            // For power 1 the first value is 0, so negative zero is tried as well.
            numbers.push_back(-value);
        }
    }
    for (double number : numbers) {
        RecordWriter writer;
        writer.write_number_field(number);
        RecordReader reader(writer.bytes());
        // Tests that a field was there, not its value: a number field of 0 passes.
        ASSERT_TRUE(reader.read_number_field());
        EXPECT_TRUE(reader.read_whole()) << number << ": " << writer.bytes();
    }
    for (std::string_view text :
         {"", " (winner)", "   ", "OSK PELLOW", "A, \"B\" ", "\x9C\x80\xFF"}) {
        RecordWriter writer;
        writer.write_text_field(text);
        RecordReader reader(writer.bytes());
        ASSERT_TRUE(reader.read_text_field());
        EXPECT_TRUE(reader.read_whole()) << '"' << text << '"';
    }
}

// A file is read whole when the fields read hold all it holds, however it spells its numbers and
// ends its lines: only what writing the fields back would lose tells it apart.
TEST(RecordReader, FileHoldingMoreThanIsReadIsToldApart) {
    const struct {
        const char* what;
        std::string bytes;
        std::string_view fields;  // t for a text field, n for a number field, in order
        bool read_whole;
    } cases[] = {
        {"as written", "A\r\n 5 \r\n", "tn", true},
        {"nothing", "", "", true},
        {"lone line feed", "A\n 5 \r\n", "tn", true},
        {"lone carriage return", "A\r 5 \r\n", "tn", true},
        {"last line without its end", "A\r\n 5 ", "tn", false},
        {"number without its blanks", "A\r\n5\r\n", "tn", true},
        {"number with a leading zero", "A\r\n 05 \r\n", "tn", true},
        {"number in another form", "A\r\n 5E+00 \r\n", "tn", true},
        {"number with more blanks", "A\r\n   5   \r\n", "tn", true},
        {"number with more after it", "A\r\n 5 x\r\n", "tn", false},
        {"number with an exponent cut off", "A\r\n 5E\r\n", "tn", false},
        {"no number at all", "A\r\nlots\r\n", "tn", false},
        {"an empty number line", "A\r\n\r\n", "tn", false},
        {"number too big to hold", "A\r\n 3E+20 \r\n", "tn", false},
        {"number too small to hold", "A\r\n 1E-400 \r\n", "tn", false},
        {"number the writer would round", "A\r\n 1234.56789 \r\n", "tn", false},
        {"more than was read", "A\r\n 5 \r\nB\r\n", "tn", false},
        {"an empty line more than was read", "A\r\n 5 \r\n\r\n", "tn", false},
        {"end byte", "A\r\n 5 \r\n\x1A", "tn", false},
    };
    // The values read are dropped, since only the verdict of read_whole() on the fields taken so
    // far is compared.
    for (const auto& c : cases) {
        RecordReader reader(c.bytes);
        for (char field : c.fields) {
            if (field == 't') reader.read_text_field();
            if (field == 'n') reader.read_number_field();
        }
        EXPECT_EQ(c.read_whole, reader.read_whole()) << c.what;
    }
}

TEST(RecordReader, EmptyDataHasNothingLeft) {
    RecordReader reader("");
    EXPECT_EQ(std::nullopt, reader.read_number_field());
    EXPECT_EQ(std::nullopt, reader.read_text_field());
}

// Each test gets its own scratch directory; the file is only a path there until the test creates
// something at it.
struct RecordFileTest : testing::Test {
    ScratchDirectory directory;
    std::filesystem::path file = directory / "RECORD";
};

TEST_F(RecordFileTest, MissingFileIsReportedAsMissing) {
    const FileContents read = read_record_file(file);
    EXPECT_EQ(FileContents::Status::missing, read.status);
    EXPECT_EQ("", read.problem);
}

TEST_F(RecordFileTest, ReadsTheWholeFile) {
    // The length is given because the bytes hold a NUL, at which a plain literal would end.
    // Neither it nor the end byte stops the reading of the file: the end byte means something to
    // RecordReader alone.
    write_bytes(file, std::string("A\r\n\0\x1A\xFF", 6));
    const FileContents read = read_record_file(file);
    EXPECT_EQ(FileContents::Status::read, read.status);
    EXPECT_EQ(std::string("A\r\n\0\x1A\xFF", 6), read.bytes);
    EXPECT_FALSE(read.cut_short);
}

TEST_F(RecordFileTest, SomethingOtherThanAPlainFileIsUnreadableAndNeverBlocks) {
    std::filesystem::create_directory(file);
    EXPECT_EQ(FileContents::Status::unreadable, read_record_file(file).status);

    const auto pipe = directory / "PIPE";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    const FileContents read = read_record_file(pipe);  // a blocking open would wait for a writer
    EXPECT_EQ(FileContents::Status::unreadable, read.status);
    EXPECT_NE("", read.problem);
}

TEST_F(RecordFileTest, OversizedFileIsReadOnlyAsFarAsTheLimitAndMarkedCutShort) {
    // Ten bytes past the limit, so that stopping at the limit leaves some unread.
    write_bytes(file, std::string(RECORD_FILE_READ_LIMIT + 10, 'x'));
    const FileContents read = read_record_file(file);
    EXPECT_EQ(RECORD_FILE_READ_LIMIT, read.bytes.size());
    EXPECT_TRUE(read.cut_short);
    // Kept even though the flag says all was read: that speaks only for the bytes up to the limit,
    // and replacing the file would lose the rest.
    EXPECT_TRUE(must_keep_old_file(read, true));
}

TEST_F(RecordFileTest, OldFileIsKeptOnlyWhenItHoldsSomethingTheTableWouldNotWriteBack) {
    FileContents read{FileContents::Status::read, "X", "", false};
    EXPECT_FALSE(must_keep_old_file(read, true));
    EXPECT_TRUE(must_keep_old_file(read, false));
    // An empty file has nothing to lose, so it is not kept even when the flag says it was not read
    // in full.
    EXPECT_FALSE(
        must_keep_old_file(FileContents{FileContents::Status::read, "", "", false}, false));
    EXPECT_FALSE(must_keep_old_file(FileContents{}, false));
    // What an unreadable file holds is unknown, so it is kept whatever the flag says.
    EXPECT_TRUE(must_keep_old_file(
        FileContents{FileContents::Status::unreadable, "", "EACCES", false}, true));
}

}  // namespace
}  // namespace turfdash

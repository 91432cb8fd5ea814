/*
 * Checks the generated resource table: its name lists, lookup by variable name, lookup of source
 * file names, and the zero byte after each resource. The local resources array is the expected
 * table, in the order the generated name lists must follow. Each test walks it and compares it
 * against the generated arrays and functions.
 */
#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    // One expected resource: its generated variable name, the data pointer and size it must
    // resolve to, and the file it was made from.
    struct Resource
    {
        const char* variable;
        const char* data;
        int size;
        const char* sourceFile;
    };

    // The five resources in the order of the name tables.
    const Resource resources[] = {
        { "background_png", BinaryData::background_png, BinaryData::background_pngSize, "background.png" },
        { "knob_strip_png", BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize, "knob_strip.png" },
        { "QuilloryAudio_icon_small_64_png", BinaryData::QuilloryAudio_icon_small_64_png, BinaryData::QuilloryAudio_icon_small_64_pngSize, "QuilloryAudio_icon_small_64.png" },
        { "QuilloryAudio_icon_small_bw_64_png", BinaryData::QuilloryAudio_icon_small_bw_64_png, BinaryData::QuilloryAudio_icon_small_bw_64_pngSize, "QuilloryAudio_icon_small_bw_64.png" },
        { "THIRDPARTYNOTICES_txt", BinaryData::THIRDPARTYNOTICES_txt, BinaryData::THIRDPARTYNOTICES_txtSize, "THIRD-PARTY-NOTICES.txt" },
    };
}

TEST (BinaryData, NameTablesListTheFiveResourcesInOrder)
{
    // Stops here if the counts differ, since the loop indexes both arrays by position.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) std::size (resources));

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        SCOPED_TRACE (resources[i].variable);
        EXPECT_STREQ (BinaryData::namedResourceList[i], resources[i].variable);
        EXPECT_STREQ (BinaryData::originalFilenames[i], resources[i].sourceFile);
    }
}

TEST (BinaryData, LooksUpEveryResourceByItsVariableName)
{
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.variable);
        // size starts at -1, so a lookup that never writes it fails the check.
        int size = -1;
        // Lookup must return the very pointer of the named variable, not just equal bytes.
        EXPECT_EQ (BinaryData::getNamedResource (r.variable, size), r.data);
        EXPECT_EQ (size, r.size);
        EXPECT_GT (size, 0);
    }
}

TEST (BinaryData, UnknownNamesGiveNullAndZeroSize)
{
    // Near misses: lookup matches the whole variable name exactly and case-sensitively, and must
    // accept a null name.
    const char* const misses[] = {
        nullptr,
        "",
        "Knob_strip_png",   // other case
        "KNOB_STRIP_PNG",
        "knob_strip",
        "knob_strip_png ",
        "knob_strip.png",   // a source file name, not a variable name
        "THIRD-PARTY-NOTICES.txt",
        "gelasiolatin400normal_woff",   // the fallback typeface is not among these resources
    };

    for (const auto* name : misses)
    {
        SCOPED_TRACE (name == nullptr ? "(null)" : name);
        // A nonzero starting value shows that a miss actively writes zero into size.
        int size = 12345;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (BinaryData, GivesTheSourceFileNameOfAVariableName)
{
    for (const auto& r : resources)
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.variable), r.sourceFile);

    // Only variable names resolve; source file names, empty names, wrongly cased names and
    // truncated names all give null.
    for (const auto* name : { "background.png", "THIRD-PARTY-NOTICES.txt", "", "Background_png", "background_pn" })
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }
}

TEST (BinaryData, EveryResourceIsFollowedByAZeroByte)
{
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.variable);
        // Reads one byte past the stated size, where a zero byte must sit after each resource.
        EXPECT_EQ (r.data[r.size], '\0');
    }
}

TEST (BinaryData, NoticesReadAsAZeroTerminatedStringOfExactlyTheirSize)
{
    // strlen equalling the size means no zero byte appears before the end, so the text can be read
    // as a C string.
    EXPECT_EQ (std::strlen (BinaryData::THIRDPARTYNOTICES_txt), (size_t) BinaryData::THIRDPARTYNOTICES_txtSize);
}

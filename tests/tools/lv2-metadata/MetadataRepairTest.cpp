/*
 * Checks repairLv2Metadata on small Turtle documents: each case writes a document, repairs and
 * saves it twice, reads it back, and counts how often given statements appear. A kept statement
 * must appear exactly once, so a second pass that added it again would fail; a dropped statement
 * must not appear at all. Statements are compared with prefixes expanded to full URIs, literals by
 * their text, and an empty subject matching any blank node. A last test checks that unreadable
 * Turtle raises an error naming the file and is not rewritten.
 */
#include "MetadataRepair.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
    // Prefix declarations written ahead of every case, so the case texts can use short names; p:
    // maps to a test-only URN.
    const std::string prefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                 "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
                                 "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                 "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                 "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                 "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
                                 "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
                                 "@prefix p: <urn:test:> .\n";

    const std::string reverbClass = "http://lv2plug.in/ns/lv2core#ReverbPlugin";
    // The full URI behind Turtle's `a` keyword, needed because counted statements use full URIs.
    const std::string a = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
    const std::string lv2 = "http://lv2plug.in/ns/lv2core#";

    /** A statement, with full URIs (a literal or blank node by its text). */
    struct Triple
    {
        std::string subject, predicate, object;
    };

    struct Case
    {
        const char* name;
        std::string turtle;
        std::vector<Triple> kept, dropped;
    };

    // Lets GoogleTest print a case by its name rather than by its bytes.
    void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

    // Each case pairs a document with statements that must survive and statements that must be
    // gone. A maintainer decides whether the plug-in also becomes a Project. portProperty is
    // removed from Parameters but kept on ports. A URI listed under the wrong one of extensionData
    // and optionalFeature is removed. A preset with an empty label loses its state as well.
    const Case cases[] = {
        { "a plug-in with a maintainer becomes a reverb and a project",
          "p:plugin a lv2:Plugin ; doap:name \"X\" ; doap:maintainer [ doap:name \"M\" ] .\n",
          { { "urn:test:plugin", a, reverbClass }, { "urn:test:plugin", a, "http://usefulinc.com/ns/doap#Project" }, { "urn:test:plugin", a, lv2 + "Plugin" } },
          {} },
        { "a plug-in without maintainer or release becomes a reverb only",
          "p:plugin a lv2:Plugin ; lv2:binary <x.so> .\n",
          { { "urn:test:plugin", a, reverbClass } },
          { { "urn:test:plugin", a, "http://usefulinc.com/ns/doap#Project" } } },
        { "port properties go from parameters and stay on ports",
          "p:switch a lv2:Parameter ; lv2:portProperty lv2:toggled ; rdfs:label \"S\" .\n"
          "p:plugin lv2:port [ a lv2:ControlPort ; lv2:portProperty lv2:integer ] .\n",
          { { "urn:test:switch", "http://www.w3.org/2000/01/rdf-schema#label", "S" }, { "", lv2 + "portProperty", lv2 + "integer" } },
          { { "urn:test:switch", lv2 + "portProperty", lv2 + "toggled" } } },
        { "features and interfaces are each listed only as what they are",
          "p:ui lv2:extensionData ui:idleInterface , ui:noUserResize , opts:interface ;\n"
          "     lv2:optionalFeature ui:noUserResize , opts:interface , opts:options .\n",
          { { "urn:test:ui", lv2 + "extensionData", "http://lv2plug.in/ns/extensions/ui#idleInterface" },
            { "urn:test:ui", lv2 + "extensionData", "http://lv2plug.in/ns/ext/options#interface" },
            { "urn:test:ui", lv2 + "optionalFeature", "http://lv2plug.in/ns/extensions/ui#noUserResize" },
            { "urn:test:ui", lv2 + "optionalFeature", "http://lv2plug.in/ns/ext/options#options" } },
          { { "urn:test:ui", lv2 + "extensionData", "http://lv2plug.in/ns/extensions/ui#noUserResize" },
            { "urn:test:ui", lv2 + "optionalFeature", "http://lv2plug.in/ns/ext/options#interface" } } },
        { "a nameless preset goes with its state and a named one stays",
          "p:nameless a pset:Preset ; rdfs:label \"\" ; state:state [ p:Program 0 ] .\n"
          "p:named a pset:Preset ; rdfs:label \"Hall\" ; state:state [ p:Program 1 ] .\n",
          { { "urn:test:named", "http://www.w3.org/2000/01/rdf-schema#label", "Hall" }, { "", "urn:test:Program", "1" } },
          { { "urn:test:nameless", a, "http://lv2plug.in/ns/ext/presets#Preset" }, { "", "urn:test:Program", "0" } } },
    };

    class MetadataRepairRule : public ::testing::TestWithParam<Case>
    {
    protected:
        // One file per case: CTest may run the cases at the same time.
        std::filesystem::path file = std::filesystem::temp_directory_path()
            / (std::string ("vesk-metadata-repair-") + GetParam().name + ".ttl");

        // Removes the case's file even when the case failed.
        void TearDown() override { std::filesystem::remove (file); }

        TurtleFile repairedTwice()
        {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before TurtleFile reads it.
            std::ofstream (file) << prefixes << GetParam().turtle;

            // Each pass reads the file fresh, repairs it and saves it, so the second pass works on
            // what the first one wrote.
            for (int pass = 0; pass < 2; ++pass)
            {
                TurtleFile turtle (file.string());
                repairLv2Metadata (turtle, reverbClass);
                turtle.save();
            }

            return TurtleFile (file.string());
        }

        /** How often the file states `t`; an empty subject matches any blank node. */
        static int count (const TurtleFile& turtle, const Triple& t)
        {
            int n = 0;

            // Events marked endOfAnonymousNode are not counted; subject, predicate and object are
            // expanded before comparing, so `p:plugin` matches "urn:test:plugin".
            for (const auto& e : turtle.events)
                if (! e.endOfAnonymousNode
                    && (t.subject.empty() ? e.subject.kind == TurtleFile::Node::Kind::blank : turtle.expand (e.subject) == t.subject)
                    && turtle.expand (e.predicate) == t.predicate && turtle.expand (e.object) == t.object)
                    ++n;

            return n;
        }
    };
}

TEST_P (MetadataRepairRule, KeepsWhatIsRightOnceAndDropsWhatIsWrong)
{
    const auto turtle = repairedTwice();

    for (const auto& t : GetParam().kept)
        EXPECT_EQ (count (turtle, t), 1) << t.subject << " " << t.predicate << " " << t.object;

    for (const auto& t : GetParam().dropped)
        EXPECT_EQ (count (turtle, t), 0) << t.subject << " " << t.predicate << " " << t.object;
}

INSTANTIATE_TEST_SUITE_P (, MetadataRepairRule, ::testing::ValuesIn (cases), testing_support::CaseName());

TEST (MetadataRepair, UnreadableTurtleIsReportedWithItsFileAndLeftAlone)
{
    const auto file = std::filesystem::temp_directory_path() / "vesk-metadata-repair-broken.ttl";
    // The IRI is never closed, so reading this text has to fail.
    const std::string broken = "p:plugin a <unterminated .\n";
    std::ofstream (file) << broken;

    try
    {
        // Reading alone must throw; getting past this line means the broken text was accepted.
        TurtleFile turtle (file.string());
        ADD_FAILURE() << "broken Turtle was read";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE (std::string (e.what()).find (file.string()), std::string::npos) << e.what();
    }

    std::ifstream in (file);
    // The file must still hold exactly the broken text.
    EXPECT_EQ (std::string (std::istreambuf_iterator<char> (in), {}), broken);
    std::filesystem::remove (file);
}

// The road reader over small exports written here: what it keeps, the centre of the roads, the
// projection, and the exports it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/saves/importer/OSMParser.h"

namespace bonebox {
namespace {

// The tests use these to work out expected values independently of the parser: an x is kRadius
// times the longitude in radians.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 6378137.0;

// Wraps the elements in one `osm` root, so a case holds only the nodes and ways it is about.
std::string Export(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"test\">\n" + body + "</osm>\n";
}

// Three nodes on roads around the origin, one far away on no road; a road, a building and a
// road tagged twice.
const std::string kStreets = Export(R"(
  <node id="1" lat="0" lon="0"/>
  <node id="2" lat="0.001" lon="0.002"/>
  <node id="3" lat="-0.001" lon="0.001"/>
  <node id="4" lat="10" lon="10"/>
  <way id="10"><nd ref="1"/><nd ref="2"/><tag k="highway" v="residential"/><tag k="name" v="Main"/></way>
  <way id="11"><nd ref="2"/><nd ref="3"/><nd ref="4"/><tag k="building" v="yes"/></way>
  <way id="12"><nd ref="3"/><nd ref="1"/><tag k="highway" v="primary"/><tag k="highway" v="service"/></way>
)");

TEST(OSMParserTest, KeepsEveryNodeAndTheRoadsInDocumentOrderAroundTheirCentre) {
  engine::Result<OSMParser> parsed = OSMParser::Parse(kStreets);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->nodes.size(), 4u);
  ASSERT_EQ(parsed->roads.size(), 2u);
  EXPECT_EQ(parsed->roads[0].ID, 10u);
  EXPECT_EQ(parsed->roads[0].NodeIDs, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(parsed->roads[0].isRoad);
  EXPECT_EQ(parsed->roads[0].roadType, "residential");
  EXPECT_EQ(parsed->roads[1].ID, 12u);
  EXPECT_EQ(parsed->roads[1].roadType, "service");  // the last of two highway tags
  // The far node is on no road, so the box spans longitudes 0 to 0.002 and latitudes +-0.001.
  EXPECT_NEAR(parsed->center.x, kRadius * 0.001 * kPi / 180.0, 0.01);
  EXPECT_FLOAT_EQ(parsed->center.y, 0.0f);
  EXPECT_NEAR(parsed->center.z, 0.0, 0.01);
  // Latitude goes to z, so a node's point lies flat at y 0.
  EXPECT_FLOAT_EQ(parsed->nodes.at(2).Point().y, 0.0f);
}

TEST(OSMParserTest, ALaterNodeOfTheSameIDReplacesTheEarlier) {
  engine::Result<OSMParser> parsed =
      OSMParser::Parse(Export(R"(<node id="7" lat="0" lon="1"/><node id="7" lat="0" lon="2"/>)"));
  ASSERT_TRUE(parsed) << parsed.error();
  ASSERT_EQ(parsed->nodes.size(), 1u);
  // One degree of longitude is about 111319 units, so a tolerance of 1 clearly tells longitude 2
  // from longitude 1.
  EXPECT_NEAR(parsed->nodes.at(7).X, MercatorX(2.0f), 1.0);
}

TEST(OSMParserTest, WaysWithoutAHighwayTagGiveNoRoadsAndAZeroCentre) {
  // Four ways to end up with a zero centre: a way that is no road, a road without node references,
  // a road whose only reference names an unknown node, and an empty export. The third still
  // parses, whereas the refusal table below has a later road with an unknown node, which is an
  // error.
  for (const std::string& body :
       {std::string(R"(<node id="1" lat="1" lon="1"/><way id="2"><nd ref="1"/><tag k="building" v="yes"/></way>)"),
        std::string(R"(<node id="1" lat="1" lon="1"/><way id="2"><tag k="highway" v="path"/></way>)"),
        std::string(R"(<node id="1" lat="1" lon="1"/><way id="2"><nd ref="9"/><tag k="highway" v="path"/></way>)"),
        std::string()}) {
    SCOPED_TRACE(body);
    engine::Result<OSMParser> parsed = OSMParser::Parse(Export(body));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->center, glm::vec3(0.0f));
  }
  EXPECT_TRUE(OSMParser().roads.empty());  // no export at all
}

TEST(OSMParserTest, ProjectsOnTheEllipsoidAndHoldsThePolesAt89AndAHalfDegrees) {
  EXPECT_NEAR(MercatorX(180.0f), kPi * kRadius, 1.0);
  EXPECT_NEAR(MercatorX(-90.0f), -kPi / 2 * kRadius, 1.0);
  EXPECT_NEAR(MercatorY(0.0f), 0.0, 1e-6);
  // Tells the ellipsoid from a sphere: a sphere of kRadius would give about 5621521 at 45 degrees,
  // some 30 kilometres more.
  EXPECT_NEAR(MercatorY(45.0f), 5591295.92, 1.0);
  EXPECT_NEAR(MercatorY(-45.0f), -5591295.92, 1.0);
  // The projection grows without limit towards a pole, so latitudes are held within 89.5 degrees
  // either way: 90 gives the result of 89.5, and -120 that of -89.5.
  EXPECT_DOUBLE_EQ(MercatorY(90.0f), MercatorY(89.5f));
  EXPECT_DOUBLE_EQ(MercatorY(-120.0f), MercatorY(-89.5f));
}

TEST(OSMParserTest, RefusesDamagedAndUnsafeExportsWithAMessage) {
  // `what` labels the case in a failure message, and `says` is a fragment that the parser's error
  // must contain.
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  };
  // "inf" gets a message of its own, apart from text that is no number. Both DOCTYPE rows expect
  // the complaint about the document type, so it is the declaration that is refused, whatever its
  // entities hold. In the last row the spaces alone fill the cap, and the wrapper from Export
  // takes the text over it.
  const std::vector<Case> cases = {
      {"not XML", "this is no map", "cannot be read"},
      {"cut short", "<osm><node id=\"1\" lat=\"0\" lon=\"0\"/>", "cannot be read"},
      {"a node without its latitude", Export(R"(<node id="1" lon="0"/>)"), "\"lat\" is missing"},
      {"a word for an ID", Export(R"(<node id="one" lat="0" lon="0"/>)"), "\"id\" is not a number"},
      {"a negative ID", Export(R"(<node id="-5" lat="0" lon="0"/>)"), "\"id\" is not a number"},
      {"a latitude with trailing text", Export(R"(<node id="1" lat="1.5deg" lon="0"/>)"), "\"lat\" is not a number"},
      {"an endless longitude", Export(R"(<node id="1" lat="0" lon="inf"/>)"), "\"lon\" is not a finite number"},
      {"a way without its ID", Export(R"(<way><tag k="highway" v="path"/></way>)"), "\"id\" is missing"},
      {"a node reference without its ref", Export(R"(<way id="1"><nd/></way>)"), "\"ref\" is missing"},
      {"a highway tag without its value", Export(R"(<way id="1"><tag k="highway"/></way>)"), "\"v\" is missing"},
      {"a road past the first naming a missing node",
       Export(R"(<node id="1" lat="0" lon="0"/>
                 <way id="2"><nd ref="1"/><tag k="highway" v="path"/></way>
                 <way id="3"><nd ref="1"/><nd ref="8"/><tag k="highway" v="path"/></way>)"),
       "names node 8"},
      {"an outside entity",
       "<?xml version=\"1.0\"?><!DOCTYPE osm [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
       "<osm><node id=\"1\" lat=\"0\" lon=\"0\"/><way id=\"2\"><nd ref=\"1\"/><tag k=\"highway\" v=\"&secret;\"/></way></osm>",
       "document type"},
      {"entities that multiply",
       "<?xml version=\"1.0\"?><!DOCTYPE osm [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><osm/>",
       "document type"},
      {"an export over the cap", Export(std::string(OSMParser::kMaxOsmBytes, ' ')), "over the"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Result<OSMParser> parsed = OSMParser::Parse(c.text);
    // A case that parses ends the whole test here, since error() is only meaningful after a
    // failure.
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
    // The tag must be in the message whatever the cause.
    EXPECT_NE(parsed.error().find("[OSM]"), std::string::npos) << parsed.error();
  }
}

}  // namespace
}  // namespace bonebox

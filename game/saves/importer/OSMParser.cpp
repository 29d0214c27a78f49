/*
 * Turns the XML text of a map export into a table of nodes, a list of roads and a centre point.
 * ReadDocument bounds and parses the text, and ForEachAt walks the elements that an XPath selects.
 * Parse collects the nodes, then the roads, and computes the centre last, because that step looks
 * up the roads' node IDs in the finished table. The first error ends the import, and no partly
 * filled parser is returned.
 */
#include "game/saves/importer/OSMParser.h"

#include <memory>
#include <string>

#include <glm/common.hpp>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace bonebox {

namespace {

// libxml2 objects must be released by the library's own functions, not by delete. With these four
// deleters unique_ptr does so on every return path.
struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct ParserFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct XPathContextFree {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

engine::Error Failed(const std::string& why) { return engine::Error{"[OSM] The map export cannot be read: " + why}; }

engine::Result<Document> ReadDocument(std::string_view text) {
  if (text.size() > OSMParser::kMaxOsmBytes)
    return Failed("it is " + std::to_string(text.size()) + " bytes, over the " + std::to_string(OSMParser::kMaxOsmBytes) +
                  " an export may have");
  // Exports carry no document type; one could define entities that expand or load outside files.
  if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos)
    return Failed("it declares a document type or entities, which a map export never does");
  // Sets up the library's global state; a repeated call does nothing more, so it can stand in
  // front of each read.
  xmlInitParser();
  std::unique_ptr<xmlParserCtxt, ParserFree> context(xmlNewParserCtxt());
  if (!context) return Failed("no memory for the XML reader");
  // No network, no entity substitution, no outside DTD; errors are collected here, not printed.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // The length is passed along because a string_view need not end in a zero byte.
  Document document(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), "osm.xml", nullptr,
                                      options));
  if (!document) {
    // The error belongs to the context, so its text is copied into a string. libxml2 ends messages
    // with a newline, which is trimmed to keep the line number on the same line.
    const xmlError* error = xmlCtxtGetLastError(context.get());
    std::string message = error && error->message ? error->message : "it is not XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return Failed(message + (error ? " (line " + std::to_string(error->line) + ")" : ""));
  }
  // Looks again in the parsed tree, since the byte search above misses a declaration in an
  // encoding such as UTF-16, where other bytes stand between the letters.
  if (document->intSubset || document->extSubset) return Failed("it declares a document type");
  return Document(std::move(document));
}

// The elements at `path`, in document order, handed to `each`; the first error stops the walk.
template <class Each>
engine::Status ForEachAt(xmlDoc* document, const char* path, Each each) {
  std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(document));
  if (!context) return Failed("no memory for the XML reader");
  std::unique_ptr<xmlXPathObject, XPathObjectFree> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context.get()));
  if (!found) return Failed(std::string("the selection of ") + path + " failed");
  // The set can be null when nothing matches; the loop then does not run and the walk succeeds.
  // Its entries point into the document, which must outlive the walk.
  const xmlNodeSet* set = found->nodesetval;
  for (int i = 0; set && i < set->nodeNr; ++i) {
    engine::Status status = each(set->nodeTab[i]);
    if (!status) return status;
  }
  return {};
}

}  // namespace

engine::Result<OSMParser> OSMParser::Parse(std::string_view osmFile) {
  engine::Result<Document> document = ReadDocument(osmFile);
  if (!document) return engine::Error{document.error()};
  OSMParser parser;
  engine::Status read = ForEachAt(document->get(), "/osm/node", [&](const xmlNode* element) -> engine::Status {
    engine::Result<OsmNode> node = OsmNode::From(element);
    if (!node) return Failed(node.error());
    parser.nodes.insert_or_assign(node->ID, *node);  // a later node of the same ID replaces the earlier
    return {};
  });
  if (!read) return engine::Error{read.error()};
  read = ForEachAt(document->get(), "/osm/way", [&](const xmlNode* element) -> engine::Status {
    engine::Result<OsmWay> way = OsmWay::From(element);
    // A way is read before its kind is known, so an unreadable one fails the import even if it
    // would not have been a road.
    if (!way) return Failed(way.error());
    if (way->isRoad) parser.roads.push_back(std::move(way).value());
    return {};
  });
  if (!read) return engine::Error{read.error()};
  if (engine::Status centred = parser.ComputeCenter(); !centred) return engine::Error{centred.error()};
  return parser;
}

engine::Status OSMParser::ComputeCenter() {
  // Without nodes, roads or a node ID in the first road there is no point to start from, and
  // center keeps the value it had.
  if (nodes.empty() || roads.empty() || roads.front().NodeIDs.empty()) return {};
  const auto first = nodes.find(roads.front().NodeIDs.front());
  if (first == nodes.end()) return {};
  // The box starts at a real point; starting at zero would stretch it to the origin when the roads
  // lie far away.
  glm::vec3 low = first->second.Point();
  glm::vec3 high = low;
  for (const OsmWay& road : roads)
    for (std::uint64_t id : road.NodeIDs) {
      const auto node = nodes.find(id);
      if (node == nodes.end())
        return Failed("road " + std::to_string(road.ID) + " names node " + std::to_string(id) +
                      ", which the export does not hold");
      low = glm::min(low, node->second.Point());
      high = glm::max(high, node->second.Point());
    }
  // The middle of the box around the roads' nodes, not their average: x values of 0, 1 and 10 give
  // 5. Nodes that no road names have no effect.
  center = (low + high) * 0.5f;
  return {};
}

}  // namespace bonebox

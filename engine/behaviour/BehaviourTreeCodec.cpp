// Behaviour trees in graph files: a state's "tree" is its root node, and each node names its kind.
//
//   {"node": "sequence", "children": [node, ...], "dynamic": false}
//   {"node": "selector", "children": [node, ...], "dynamic": false}
//   {"node": "action",    "task": {"$type": "bonebox.Punch", ...parameters}}
//   {"node": "condition", "task": {"$type": "bonebox.SeeTarget", ...parameters}}
//   {"node": "inverter", "child": node}
//   {"node": "repeater", "child": node, "times": 0}
//
// "dynamic" and "times" are optional. Tasks read like a state's actions and transitions'
// conditions (parameters bind to the graph's blackboard). An unknown node kind, an unknown key, a
// missing child or task, or a task of the wrong kind fails the load with the file and JSON path.
#include <array>
#include <string_view>

#include "engine/behaviour/BehaviourTree.h"

namespace engine {

namespace {

using Kind = TreeNode::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 6> kKinds{{{"sequence", Kind::Sequence},
                                                                  {"selector", Kind::Selector},
                                                                  {"action", Kind::Action},
                                                                  {"condition", Kind::Condition},
                                                                  {"inverter", Kind::Inverter},
                                                                  {"repeater", Kind::Repeater}}};

// Deeper than any graph a person writes, shallow enough that ticking cannot exhaust the stack.
constexpr int kMaxDepth = 64;

std::string_view KindName(Kind kind) {
  for (const auto& [name, k] : kKinds)
    if (k == kind) return name;
  return {};
}

// "a sequence node", "an action node", for messages.
std::string NodeName(std::string_view kind) {
  const bool vowel = !kind.empty() && std::string_view("aeiou").find(kind[0]) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(kind) + " node";
}

bool KeyAllowed(const TreeNode& node, std::string_view key) {
  if (key == "node") return true;
  if (node.IsComposite()) return key == "children" || key == "dynamic";
  if (node.IsDecorator()) return key == "child" || (node.kind == Kind::Repeater && key == "times");
  return key == "task";
}

bool ReadNode(TreeNode& out, const Json& j, ReadContext& ctx, int depth) {
  if (depth > kMaxDepth) return ctx.Fail("the tree is nested too deep");
  if (!j.is_object() || !j.contains("node") || !j["node"].is_string())
    return ctx.Fail("expected a tree node with a \"node\" kind");
  const std::string kindName = j["node"].get<std::string>();
  bool known = false;
  for (const auto& [name, k] : kKinds)
    if (name == kindName) {
      out.kind = k;
      known = true;
    }
  if (!known) {
    auto scope = ctx.Member("node");
    return ctx.Fail("unknown node kind \"" + kindName +
                    "\" (expected sequence, selector, action, condition, inverter or repeater)");
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!KeyAllowed(out, it.key())) {
      auto scope = ctx.Member(it.key());
      return ctx.Fail("unknown field \"" + it.key() + "\" of " + NodeName(kindName));
    }

  if (out.IsComposite()) {
    if (!j.contains("children")) return ctx.Fail(NodeName(kindName) + " needs \"children\"");
    auto scope = ctx.Member("children");
    const Json& children = j["children"];
    if (!children.is_array()) return ctx.Fail("expected an array of nodes");
    out.children.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      auto item = ctx.Index(i);
      if (!ReadNode(out.children[i], children[i], ctx, depth + 1)) return false;
    }
    if (j.contains("dynamic")) {
      auto dynamicScope = ctx.Member("dynamic");
      if (!FieldCodec<bool>::Read(out.dynamic, j["dynamic"], ctx)) return false;
    }
    return true;
  }
  if (out.IsDecorator()) {
    if (!j.contains("child")) return ctx.Fail(NodeName(kindName) + " needs a \"child\"");
    if (j.contains("times")) {
      auto scope = ctx.Member("times");
      if (!FieldCodec<int>::Read(out.times, j["times"], ctx)) return false;
      if (out.times < 0) return ctx.Fail("expected 0 (for ever) or more runs");
    }
    auto scope = ctx.Member("child");
    out.children.resize(1);
    return ReadNode(out.children[0], j["child"], ctx, depth + 1);
  }
  if (!j.contains("task") || j["task"].is_null()) return ctx.Fail(NodeName(kindName) + " needs a \"task\"");
  auto scope = ctx.Member("task");
  if (out.kind == Kind::Action) return FieldCodec<std::unique_ptr<ActionTaskBase>>::Read(out.action, j["task"], ctx);
  return FieldCodec<std::unique_ptr<ConditionTaskBase>>::Read(out.condition, j["task"], ctx);
}

Json WriteNode(const TreeNode& node, WriteContext& ctx) {
  Json j = Json::object();
  j["node"] = std::string(KindName(node.kind));
  if (node.IsComposite()) {
    Json children = Json::array();
    for (const TreeNode& child : node.children) children.push_back(WriteNode(child, ctx));
    j["children"] = std::move(children);
    j["dynamic"] = node.dynamic;
  } else if (node.IsDecorator()) {
    j["child"] = WriteNode(node.children[0], ctx);
    if (node.kind == Kind::Repeater) j["times"] = node.times;
  } else if (node.kind == Kind::Action) {
    j["task"] = FieldCodec<std::unique_ptr<ActionTaskBase>>::Write(node.action, ctx);
  } else {
    j["task"] = FieldCodec<std::unique_ptr<ConditionTaskBase>>::Write(node.condition, ctx);
  }
  return j;
}

void CopyNode(const TreeNode& s, TreeNode& d, CopyContext& ctx) {
  d.kind = s.kind;
  d.dynamic = s.dynamic;
  d.times = s.times;
  d.children.clear();
  d.children.resize(s.children.size());
  for (size_t i = 0; i < s.children.size(); ++i) CopyNode(s.children[i], d.children[i], ctx);
  FieldCodec<std::unique_ptr<ActionTaskBase>>::Copy(s.action, d.action, ctx);
  FieldCodec<std::unique_ptr<ConditionTaskBase>>::Copy(s.condition, d.condition, ctx);
}

}  // namespace

bool FieldCodec<BehaviourTree>::Read(BehaviourTree& out, const Json& j, ReadContext& ctx) {
  return ReadNode(out.root, j, ctx, 0);
}

Json FieldCodec<BehaviourTree>::Write(const BehaviourTree& v, WriteContext& ctx) { return WriteNode(v.root, ctx); }

void FieldCodec<BehaviourTree>::Copy(const BehaviourTree& s, BehaviourTree& d, CopyContext& ctx) {
  CopyNode(s.root, d.root, ctx);
}

}  // namespace engine

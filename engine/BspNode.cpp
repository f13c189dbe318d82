#include "engine/BspNode.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

double Distance(const BspNode& node, const Vec3& point) { return (point - node.point).Dot(node.normal); }

PlaneSide SideOf(double distance, double tolerance) {
    if (distance > tolerance) return PlaneSide::Front;
    if (distance < -tolerance) return PlaneSide::Back;
    return PlaneSide::On;  // also for a NaN distance, so bad coordinates cannot send a walk astray
}

// ---- Building ----------------------------------------------------------------------------

struct SideCounts {
    std::size_t back = 0;
    std::size_t front = 0;
};

// The distance and side are written out on plain values, the same operations in the same order
// as Distance and SideOf: this loop runs once per polygon per node above it (on a convex object,
// the whole chain), and unoptimised builds would otherwise spend most of their time in calls.
SideCounts MarkSides(const BspNode& node, std::span<BspVertex> ring) {
    const Vec3 at = node.point;
    const Vec3 n = node.normal;
    SideCounts counts;
    for (BspVertex *vertex = ring.data(), *end = vertex + ring.size(); vertex != end; ++vertex) {
        const Vec3& p = vertex->point;
        const double d = (p.x - at.x) * n.x + (p.y - at.y) * n.y + (p.z - at.z) * n.z;
        if (d > kBspBuildTolerance) {
            vertex->side = PlaneSide::Front;
            ++counts.front;
        } else if (d < -kBspBuildTolerance) {
            vertex->side = PlaneSide::Back;
            ++counts.back;
        } else {
            vertex->side = PlaneSide::On;
        }
    }
    return counts;
}

// Where the edge from vertex to its predecessor meets the plane.
Vec3 Crossing(const BspNode& node, const Vec3& vertex, const Vec3& predecessor) {
    const double dv = Distance(node, vertex);
    const double dp = Distance(node, predecessor);
    return vertex + (predecessor - vertex) * dv / (dv - dp);
}

std::optional<BspPolygon> KeepIfSolid(BspPolygon part) {
    part.Clean();
    if (part.Count() < 3) return std::nullopt;
    return part;
}

// Walks the ring with each vertex's predecessor (the first one's is the last): vertices on the
// plane go to both parts, and where the ring crosses the plane both parts get the crossing.
BspSplit SplitStraddling(const BspNode& node, const BspPolygon& polygon) {
    BspPolygon back(polygon.Normal());
    BspPolygon front(polygon.Normal());
    const std::span<const BspVertex> ring = polygon.Vertices();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const BspVertex& vertex = ring[i];
        const BspVertex& predecessor = ring[i == 0 ? ring.size() - 1 : i - 1];
        if (vertex.side == PlaneSide::On) {
            front.Append(vertex.point);
            back.Append(vertex.point);
            continue;
        }
        const PlaneSide opposite = vertex.side == PlaneSide::Front ? PlaneSide::Back : PlaneSide::Front;
        if (predecessor.side == opposite) {
            const Vec3 crossing = Crossing(node, vertex.point, predecessor.point);
            front.Append(crossing);
            back.Append(crossing);
        }
        (vertex.side == PlaneSide::Front ? front : back).Append(vertex.point);
    }
    return {KeepIfSolid(std::move(back)), KeepIfSolid(std::move(front))};
}

// What a polygon whose sides are marked hands out: in the plane it is dropped (facing the same
// way, this node already stands for it) or goes in front (facing the other way it is a
// different surface); wholly on one side it goes there unchanged; else it is cut in two.
BspSplit SplitMarked(const BspNode& node, BspPolygon polygon, const SideCounts& counts) {
    if (counts.back == 0 && counts.front == 0) {
        if (polygon.Normal().Dot(node.normal) < -1e-10) return {std::nullopt, std::move(polygon)};
        return {};
    }
    if (counts.front == 0) return {std::move(polygon), std::nullopt};
    if (counts.back == 0) return {std::nullopt, std::move(polygon)};
    return SplitStraddling(node, polygon);
}

struct PendingInsert {
    BspNode* node;
    BspPolygon polygon;
};

// The child made for a part that reached a missing child: its first vertex and its normal.
// Null, and no node, once the budget has none left.
std::unique_ptr<BspNode> MakeChild(const BspPolygon& part, BspBudget& budget) {
    if (budget.nodes == 0) return nullptr;
    --budget.nodes;
    return std::make_unique<BspNode>(part.First().point, part.Normal());
}

// A part goes on down into an existing child, or becomes the missing child. False when the
// budget allowed no child.
bool Place(std::optional<BspPolygon>& part, std::unique_ptr<BspNode>& child, std::vector<PendingInsert>& pending,
           BspBudget& budget) {
    if (!part) return true;
    if (child) {
        pending.push_back({child.get(), std::move(*part)});
        return true;
    }
    child = MakeChild(*part, budget);
    return child != nullptr;
}

// Walks the polygon down in place while it lies wholly on one side of each plane, which on a
// convex object is every plane: that walk is the cost of building, once per polygon per node
// above it. Where it lies in a plane or straddles one, it is split and the parts placed.
// False when the budget ran out on the way.
bool FileDown(PendingInsert& item, std::vector<PendingInsert>& pending, BspBudget& budget) {
    BspNode* node = item.node;
    const std::span<BspVertex> ring = item.polygon.Vertices();
    while (true) {
        if (budget.visits == 0) return false;
        --budget.visits;
        const SideCounts counts = MarkSides(*node, ring);
        const bool wholly = (counts.back == 0) != (counts.front == 0);
        if (!wholly) {
            BspSplit parts = SplitMarked(*node, std::move(item.polygon), counts);
            return Place(parts.front, node->front, pending, budget) && Place(parts.back, node->back, pending, budget);
        }
        std::unique_ptr<BspNode>& side = counts.front == 0 ? node->back : node->front;
        BspNode* const child = side.get();
        if (child == nullptr) {
            side = MakeChild(item.polygon, budget);
            return side != nullptr;
        }
        node = child;
    }
}

// ---- Point query ---------------------------------------------------------------------------

// A point on a node's plane takes the answers of both sides, indexed front x 3 + back: inside
// only when both say inside, outside only when both say outside, else on the surface.
constexpr PointClass kOnPlaneAnswer[9] = {
    PointClass::Inside,  PointClass::Surface, PointClass::Surface,
    PointClass::Surface, PointClass::Outside, PointClass::Surface,
    PointClass::Surface, PointClass::Surface, PointClass::Surface,
};

// A node whose plane holds the point, waiting for the answers of its back and front sides.
struct OnPlaneNode {
    const BspNode* node;
    bool backKnown;
    PointClassification back;
};

// Follows the side the point lies on down to a missing child, whose kind is the answer. A node
// whose plane holds the point is kept for later and its back side followed first.
PointClassification Descend(const BspNode* node, PointClass missing, const Vec3& point,
                            std::vector<OnPlaneNode>& waiting) {
    while (node) {
        const PlaneSide side = SideOf(Distance(*node, point), kBspQueryTolerance);
        if (side == PlaneSide::On) waiting.push_back({node, false, {}});
        if (side == PlaneSide::Front) {
            node = node->front.get();
            missing = PointClass::Outside;
        } else {
            node = node->back.get();
            missing = PointClass::Inside;
        }
    }
    return {missing, nullptr};
}

PointClassification Combine(const OnPlaneNode& waiting, const PointClassification& front) {
    const PointClassification& back = waiting.back;
    const PointClass where = kOnPlaneAnswer[static_cast<int>(front.where) * 3 + static_cast<int>(back.where)];
    if (where == PointClass::Inside) return {where, back.normal};
    if (where == PointClass::Outside) return {where, front.normal};
    return {where, &waiting.node->normal};
}

// ---- Segment query -------------------------------------------------------------------------

// What a piece does at a node, indexed 3 x side of a + side of b (back 0, front 1, on 2).
enum class SegmentAction { Front, Back, SplitFromFront, SplitFromBack, Both };
constexpr SegmentAction kSegmentAction[9] = {
    SegmentAction::Back,           SegmentAction::SplitFromBack, SegmentAction::Back,
    SegmentAction::SplitFromFront, SegmentAction::Front,         SegmentAction::Front,
    SegmentAction::Back,           SegmentAction::Front,         SegmentAction::Both,
};

// A piece's state after reaching a solid leaf, and after reaching an empty one.
constexpr SegmentState kInsideStep[4] = {SegmentState::Inside, SegmentState::Inside, SegmentState::Both,
                                         SegmentState::Both};
constexpr SegmentState kOutsideStep[4] = {SegmentState::Outside, SegmentState::Both, SegmentState::Outside,
                                          SegmentState::Both};

// One step of the segment walk. Refine: the piece a..b (consecutive) at node, or at the leaf
// that a null node stands for (Back: solid, Front: empty). RefineEach: every piece between a
// and b at node. Merge: the points between a and b once everything below has run.
struct SegmentTask {
    enum class Kind { Refine, RefineEach, Merge };
    Kind kind;
    const BspNode* node;
    PlaneSide leaf;
    SegmentPoint* a;
    SegmentPoint* b;
};

SegmentTask RefineTask(const BspNode& parent, PlaneSide side, SegmentPoint* a, SegmentPoint* b) {
    const BspNode* child = side == PlaneSide::Front ? parent.front.get() : parent.back.get();
    return {SegmentTask::Kind::Refine, child, side, a, b};
}

void MarkLeaf(SegmentPoint& start, PlaneSide leaf) {
    const int state = static_cast<int>(start.state);
    assert(state >= 0 && state < 4);
    start.state = leaf == PlaneSide::Back ? kInsideStep[state] : kOutsideStep[state];
}

// The new point starts with the state of the piece it cuts, which is still Unknown unless the
// piece lies in a plane and was labelled by that plane's back side already; both halves then
// keep that label and add their own.
void SplitPiece(const BspNode& node, SegmentTask piece, double da, double db, SegmentAction action,
                std::vector<SegmentTask>& tasks) {
    SegmentPoint* a = piece.a;
    SegmentPoint* b = piece.b;
    const Vec3 at = a->point + (b->point - a->point) * da / (da - db);
    SegmentPoint* cut = new SegmentPoint{a, b, at, a->state, node.normal};
    a->next = cut;
    b->prev = cut;
    tasks.push_back({SegmentTask::Kind::Merge, nullptr, PlaneSide::On, a, b});
    // Pushed in reverse: the back side runs first.
    if (action == SegmentAction::SplitFromBack) {
        tasks.push_back(RefineTask(node, PlaneSide::Front, cut, b));
        tasks.push_back(RefineTask(node, PlaneSide::Back, a, cut));
    } else {
        tasks.push_back(RefineTask(node, PlaneSide::Front, a, cut));
        tasks.push_back(RefineTask(node, PlaneSide::Back, cut, b));
    }
}

// Follows the piece down while it stays on one side of each plane; only a crossing or a piece
// lying in a plane leaves work on the stack.
void Refine(SegmentTask piece, std::vector<SegmentTask>& tasks) {
    while (piece.node) {
        const BspNode& node = *piece.node;
        const double da = Distance(node, piece.a->point);
        const double db = Distance(node, piece.b->point);
        const PlaneSide sa = SideOf(da, kBspQueryTolerance);
        const PlaneSide sb = SideOf(db, kBspQueryTolerance);
        if (sa == PlaneSide::On) piece.a->normal += node.normal;
        if (sb == PlaneSide::On) piece.b->normal += node.normal;
        const SegmentAction action = kSegmentAction[static_cast<int>(sa) * 3 + static_cast<int>(sb)];
        if (action == SegmentAction::Front || action == SegmentAction::Back) {
            const PlaneSide side = action == SegmentAction::Front ? PlaneSide::Front : PlaneSide::Back;
            piece = RefineTask(node, side, piece.a, piece.b);
            continue;
        }
        if (action == SegmentAction::Both) {
            // In the plane: the back side labels the piece, then the front side labels every
            // piece the back side left, so that each end keeps its successor.
            tasks.push_back({SegmentTask::Kind::Merge, nullptr, PlaneSide::On, piece.a, piece.b});
            tasks.push_back(
                {SegmentTask::Kind::RefineEach, node.front.get(), PlaneSide::Front, piece.a, piece.b});
            tasks.push_back(RefineTask(node, PlaneSide::Back, piece.a, piece.b));
            return;
        }
        SplitPiece(node, piece, da, db, action, tasks);
        return;
    }
    MarkLeaf(*piece.a, piece.leaf);
}

void RefineEach(const SegmentTask& span, std::vector<SegmentTask>& tasks) {
    // Pushed from the far end, so the pieces run from a onward.
    for (SegmentPoint* start = span.b->prev;; start = start->prev) {
        tasks.push_back({SegmentTask::Kind::Refine, span.node, span.leaf, start, start->next});
        if (start == span.a) break;
    }
}

// Walking from a, a successor labelled like its predecessor is unlinked and deleted; b stays.
void Merge(SegmentPoint* a, SegmentPoint* b) {
    SegmentPoint* point = a;
    while (point->next != b) {
        SegmentPoint* successor = point->next;
        if (successor->state != point->state) {
            point = successor;
            continue;
        }
        point->next = successor->next;
        successor->next->prev = point;
        delete successor;
    }
}

}  // namespace

// Unlinks the subtrees onto an explicit stack so that every node is destroyed without children.
BspNode::~BspNode() {
    std::vector<std::unique_ptr<BspNode>> doomed;
    if (back) doomed.push_back(std::move(back));
    if (front) doomed.push_back(std::move(front));
    while (!doomed.empty()) {
        std::unique_ptr<BspNode> node = std::move(doomed.back());
        doomed.pop_back();
        if (node->back) doomed.push_back(std::move(node->back));
        if (node->front) doomed.push_back(std::move(node->front));
    }
}

BspBudget BspBudget::ForPolygons(std::size_t polygons) {
    const uint64_t n = polygons;
    const std::size_t nodes = std::min(kMaxNodes, (polygons + 1) * kNodesPerPolygon);
    return {nodes, std::min(kMaxVisits, (n + 1) * (n + 1) + uint64_t{nodes} * kNodesPerPolygon)};
}

bool BspNode::AddPolygon(std::unique_ptr<BspNode>& root, BspPolygon polygon, BspBudget* budget) {
    polygon.Clean();
    if (polygon.Count() < 3) return true;
    if (root) return root->Insert(std::move(polygon), budget);
    BspBudget unlimited = BspBudget::Unlimited();
    root = MakeChild(polygon, budget != nullptr ? *budget : unlimited);
    return root != nullptr;
}

bool BspNode::Insert(BspPolygon polygon, BspBudget* budget) {
    assert(polygon.Count() >= 3);
    BspBudget unlimited = BspBudget::Unlimited();
    BspBudget& left = budget != nullptr ? *budget : unlimited;
    std::vector<PendingInsert> pending;
    pending.push_back({this, std::move(polygon)});
    while (!pending.empty()) {
        // The two parts of a split go to disjoint subtrees, so their order does not matter.
        PendingInsert item = std::move(pending.back());
        pending.pop_back();
        if (!FileDown(item, pending, left)) return false;
    }
    return true;
}

BspSplit BspNode::Split(BspPolygon polygon) const {
    const SideCounts counts = MarkSides(*this, polygon.Vertices());
    return SplitMarked(*this, std::move(polygon), counts);
}

std::size_t BspNode::CountNodes() const {
    std::size_t count = 0;
    std::vector<const BspNode*> pending{this};
    while (!pending.empty()) {
        const BspNode* node = pending.back();
        pending.pop_back();
        ++count;
        if (node->back) pending.push_back(node->back.get());
        if (node->front) pending.push_back(node->front.get());
    }
    return count;
}

PointClassification BspNode::ClassifyPoint(const Vec3& point) const {
    std::vector<OnPlaneNode> waiting;  // stays unallocated unless the point lies on a plane
    PointClassification answer = Descend(this, PointClass::Inside, point, waiting);
    while (true) {
        // Answer every waiting node whose back side is known: the answer in hand is its front's.
        while (!waiting.empty() && waiting.back().backKnown) {
            answer = Combine(waiting.back(), answer);
            waiting.pop_back();
        }
        if (waiting.empty()) return answer;
        OnPlaneNode& next = waiting.back();
        next.back = answer;
        next.backKnown = true;
        answer = Descend(next.node->front.get(), PointClass::Outside, point, waiting);
    }
}

void BspNode::ClassifySegment(SegmentPoint& a, SegmentPoint& b) const {
    assert(a.next == &b && b.prev == &a);
    // The root is a node, so the leaf kind of the first task is never read.
    std::vector<SegmentTask> tasks{{SegmentTask::Kind::Refine, this, PlaneSide::On, &a, &b}};
    while (!tasks.empty()) {
        const SegmentTask task = tasks.back();
        tasks.pop_back();
        switch (task.kind) {
        case SegmentTask::Kind::Refine: Refine(task, tasks); break;
        case SegmentTask::Kind::RefineEach: RefineEach(task, tasks); break;
        case SegmentTask::Kind::Merge: Merge(task.a, task.b); break;
        }
    }
}

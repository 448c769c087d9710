// The world's contact pass: which instances touch this frame, told in creation order.
#include <algorithm>
#include <limits>

#include "engine/world.hpp"

namespace engine {

// Collisions are reported on every frame of contact, for each pair where one side registered
// the other's type (or an ancestor of it). Contact is where the drawn shapes touch: the pairs whose
// contact bounds meet are found by a sweep along x, and those with contact masks are then tested
// pixel by pixel (see ContactShape). The pairs are delivered in creation order (of the handler,
// then of the other), so the result never depends on the sweep.
void World::collisionPhase() {
    gatherContacts();
    boxesKept_ = false;
    if (contactWatch_) {
        static thread_local std::vector<Contact> found;
        contactsInOrder(found);
        contactWatch_(*this, found);
    }
    for (std::uint64_t c : contactOrder_) {
        Instance* self = contactRanked_[c >> 32];
        Instance* other = contactRanked_[c & 0xFFFFFFFFu];
        if (self->alive() && other->alive() && !self->frozen && !other->frozen) self->onCollision(*other);
    }
}

void World::findContacts(std::vector<Contact>& out) {
    gatherContacts();
    contactsInOrder(out);
}

void World::contactsInOrder(std::vector<Contact>& out) const {
    out.clear();
    for (std::uint64_t c : contactOrder_)
        out.push_back({contactRanked_[c >> 32], contactRanked_[c & 0xFFFFFFFFu]});
}

// The candidates this frame, ranked in creation order, each with its contact bounds. A sprite with
// no contact masks (nearly every one) is solid over its bounding box, so its bounds are that box
// and no shape is built for it (in a frame's contact pass, the box the outside-room notices took).
bool World::rankContactCandidates() {
    contactRanked_.clear();
    contactBounds_.clear();
    contactFlags_.clear();
    bool anyHandler = false;
    for (const auto& p : instances_) {
        Instance& i = *p;
        const Sprite m = i.mask ? i.mask : i.sprite;
        const bool takesPart = !i.destroyed_ && !i.frozen && m;
        i.contactRank_ = takesPart ? static_cast<std::uint32_t>(contactRanked_.size()) : kNoContact;
        if (!takesPart) continue;
        const bool masked = !m->contact.empty(), handles = !i.collideTypes_.empty();
        contactRanked_.push_back(&i);
        contactBounds_.push_back(masked ? i.contactShape().bounds() : boxesKept_ ? i.keptBox_ : i.bbox());
        contactFlags_.push_back(static_cast<std::uint8_t>((handles ? kHandles : 0) | (masked ? kMasked : 0)));
        anyHandler = anyHandler || handles;
    }
    return anyHandler;
}

// The sweep list, sorted by the left edge of the contact bounds, is kept from frame to frame:
// things move a few pixels a frame, so an insertion sort puts it right again in about one pass.
// What takes no part this frame keeps its last edge, and its place.
void World::sortSweep() {
    for (auto it = instances_.end(); it != instances_.begin() && (*(it - 1))->order_ >= sweepNext_;) {
        --it;
        sweep_.push_back({0, it->get()});
    }
    sweepNext_ = nextOrder_;
    for (SweepEntry& e : sweep_)
        if (const std::uint32_t rank = e.inst->contactRank_; rank != kNoContact) e.left = contactBounds_[rank].left;
    for (std::size_t k = 1; k < sweep_.size(); ++k) {
        const SweepEntry e = sweep_[k];
        std::size_t j = k;
        for (; j > 0 && e.left < sweep_[j - 1].left; --j)
            sweep_[j] = sweep_[j - 1];
        sweep_[j] = e;
    }
    // This frame's candidates in sweep order, packed for the pair loop.
    swept_.clear();
    sweptRank_.clear();
    for (const SweepEntry& e : sweep_)
        if (const std::uint32_t rank = e.inst->contactRank_; rank != kNoContact) {
            swept_.push_back(contactBounds_[rank]);
            sweptRank_.push_back(rank);
        }
    // A last box no box reaches along x ends every run of the pair loop.
    constexpr double kBeyond = std::numeric_limits<double>::infinity();
    swept_.push_back({kBeyond, kBeyond, kBeyond, kBeyond});
}

bool World::wantsContact(std::uint32_t self, std::uint32_t other) const {
    const TypeInfo* type = contactRanked_[other]->type();
    for (const TypeInfo* t : contactRanked_[self]->collideTypes_)
        if (type->isA(t)) return true;
    return false;
}

// Two candidates whose bounds meet: a contact for each side that registered the other's type,
// where their ink meets too. Each contact is one integer: the handler's rank above the other's.
void World::boundsMeet(std::uint32_t a, std::uint32_t b) {
    const unsigned flags = contactFlags_[a] | contactFlags_[b];
    if (!(flags & kHandles)) return;
    const bool aWants = (contactFlags_[a] & kHandles) && wantsContact(a, b);
    const bool bWants = (contactFlags_[b] & kHandles) && wantsContact(b, a);
    if (!aWants && !bWants) return;
    if ((flags & kMasked) && !contactRanked_[a]->contactShape().touches(contactRanked_[b]->contactShape()))
        return;
    if (aWants) contacts_.push_back(std::uint64_t{a} << 32 | b);
    if (bWants) contacts_.push_back(std::uint64_t{b} << 32 | a);
}

void World::gatherContacts() {
    contactOrder_.clear();
    contacts_.clear();
    if (!rankContactCandidates()) return;
    sortSweep();
    // The pairs whose bounds meet are written down without a branch (a place is written for every
    // pair met along x, and kept when they meet along y too), then looked at one by one: most pairs
    // met along x miss along y, and which do is past guessing.
    const std::size_t n = sweptRank_.size();
    const Rect* box = swept_.data();
    std::size_t met = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (meetingPairs_.size() < met + n - i) meetingPairs_.resize(2 * (met + n - i));
        std::uint64_t* pairs = meetingPairs_.data();
        const Rect a = box[i];
        for (std::size_t j = i + 1; box[j].left < a.right; ++j) { // the last box stops it
            const Rect& b = box[j];
            pairs[met] = std::uint64_t{i} << 32 | j;
            met += (a.top < b.bottom) & (b.top < a.bottom) & (a.left < b.right);
        }
    }
    for (std::size_t k = 0; k < met; ++k)
        boundsMeet(sweptRank_[meetingPairs_[k] >> 32], sweptRank_[meetingPairs_[k] & 0xFFFFFFFFu]);
    orderContacts();
}

// Contacts in delivery order without a general sort: counted out by the other's rank, then, keeping
// that order, by the handler's (ranks are creation order). Neither pass has a branch to guess.
void World::orderContacts() {
    const std::size_t ranks = contactRanked_.size();
    byOther_.assign(ranks + 1, 0);
    byHandler_.assign(ranks + 1, 0);
    for (std::uint64_t c : contacts_) {
        ++byOther_[(c & 0xFFFFFFFFu) + 1];
        ++byHandler_[(c >> 32) + 1];
    }
    for (std::size_t r = 0; r < ranks; ++r) {
        byOther_[r + 1] += byOther_[r];
        byHandler_[r + 1] += byHandler_[r];
    }
    contactOrder_.resize(contacts_.size());
    contactsByOther_.resize(contacts_.size());
    for (std::uint64_t c : contacts_)
        contactsByOther_[byOther_[c & 0xFFFFFFFFu]++] = c;
    for (std::uint64_t c : contactsByOther_)
        contactOrder_[byHandler_[c >> 32]++] = c;
}

} // namespace engine

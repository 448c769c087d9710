#pragma once
// The engine's game object: the live instances of the current room, the frame loop that drives
// their events, rooms and room changes, input state, the seeded random generators and the
// platform interfaces (audio, services, font metrics, storage). The game derives its own Game
// from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/display_list.hpp"
#include "engine/draw.hpp"
#include "engine/font.hpp"
#include "engine/input.hpp"
#include "engine/instance.hpp"
#include "engine/random.hpp"
#include "engine/room.hpp"
#include "engine/services.hpp"
#include "engine/sprite.hpp"
#include "engine/storage_flush.hpp"
#include "engine/trace.hpp"

namespace engine {

struct Background {
    Sprite sprite = nullptr;
    bool visible = true;
    double hspeed = 0; // scrolling speed, pixels per frame
    double x = 0;      // current scroll offset
};

// How far an instance moved in one step (see World::drawPhase).
struct Motion {
    double dx = 0, dy = 0;
};

class World {
public:
    World();
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Platform ------------------------------------------------------------------------------
    void setAudio(Audio* a) { audio_ = a ? a : &silent_; }
    void setServices(Services* s) { services_ = s ? s : &quiet_; }
    void setFontMetrics(FontMetrics* m) { metrics_ = m ? m : &estimated_; }
    void setStorage(StorageFlush* s) { storage_ = s ? s : &disk_; }
    void setAtlas(std::shared_ptr<const SpriteAtlas> atlas) { atlas_ = std::move(atlas); }
    void setTrace(TraceSink* t) { trace_ = t; }
    Audio& audio() { return *audio_; }
    Services& services() { return *services_; }
    FontMetrics& fontMetrics() { return *metrics_; }
    // Told after every successful write of a file the game keeps (the settings file).
    StorageFlush& storage() { return *storage_; }
    const SpriteAtlas* atlas() const { return atlas_.get(); }
    // A sprite by name; nullptr (reported once on stderr) when the atlas lacks it.
    Sprite sprite(const std::string& name);

    // Logic randomness (every random rule of the game) and cosmetic randomness (particles), both
    // from the one seed so a session replays exactly whether or not effects are drawn.
    Random& random() { return rng_; }
    Random& fxRandom() { return fxRng_; }
    void seed(std::uint64_t s);

    // --- Rooms and the frame loop ----------------------------------------------------------------
    // Enters the first room (no room end: there is nothing to end).
    void start(const RoomDef& first);
    // Runs one frame: every phase in the engine's fixed order (see world.cpp).
    void runFrame(const FrameInput& input);
    // Room change at the end of this frame (room end events, then the new room's creates, then
    // room start events).
    void gotoRoom(const RoomDef& room);
    const RoomDef* room() const { return room_; }
    const RoomDef* pendingRoom() const { return pendingRoom_; }
    int roomWidth() const { return room_ ? room_->width : 480; }
    int roomHeight() const { return room_ ? room_->height : 600; }
    int roomSpeed() const { return room_ ? room_->speed : 30; }
    Background& background() { return background_; }
    // End the game (game end events; the loop stops) or restart it from its first room, both at
    // the end of this frame.
    void endGame() { endRequested_ = true; }
    void restartGame() { restartRequested_ = true; }
    bool ended() const { return ended_; }
    std::int64_t frameNumber() const { return frame_; }

    // --- Instances -------------------------------------------------------------------------------
    template <class T, class... Args> T& create(double px, double py, Args&&... args) {
        auto inst = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *inst;
        adopt(std::move(inst), px, py);
        ref.onCreate();
        return ref;
    }
    // Adds an instance built elsewhere (room placements) and runs its create event.
    Instance& createFrom(std::unique_ptr<Instance> inst, double px, double py);

    template <class T, class F> void forEach(F&& fn) {
        const std::size_t n = instances_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance* p = instances_[i].get();
            if (!p->destroyed_ && p->type()->isA(T::staticType())) fn(static_cast<T&>(*p));
        }
    }
    template <class T> int count() {
        int c = 0;
        forEach<T>([&](T&) { ++c; });
        return c;
    }
    template <class T> bool exists() { return first<T>() != nullptr; }
    template <class T> T* first() {
        for (auto& p : instances_)
            if (!p->destroyed_ && p->type()->isA(T::staticType())) return static_cast<T*>(p.get());
        return nullptr;
    }
    // Nearest by distance between positions; ties go to the earlier created.
    template <class T> T* nearest(double px, double py) {
        T* best = nullptr;
        double bestD = 0;
        forEach<T>([&](T& i) {
            const double d = (i.x - px) * (i.x - px) + (i.y - py) * (i.y - py);
            if (!best || d < bestD) best = &i, bestD = d;
        });
        return best;
    }
    // An instance of T whose bounding box contains the point, or overlaps the rectangle (the rules
    // that name a bounding box; for where drawings meet, see meeting()).
    template <class T> T* atPoint(double px, double py) {
        T* hit = nullptr;
        forEach<T>([&](T& i) {
            if (!hit && i.bbox().contains(px, py)) hit = &i;
        });
        return hit;
    }
    template <class T> T* inRect(const Rect& r) {
        T* hit = nullptr;
        forEach<T>([&](T& i) {
            if (!hit && i.bbox().overlaps(r)) hit = &i;
        });
        return hit;
    }
    // An instance of T that touches the shape where their drawings do (see ContactShape), leaving
    // out `except` (the instance asking): the test for a place where something would meet another.
    template <class T> T* meeting(const ContactShape& shape, const Instance* except = nullptr) {
        T* hit = nullptr;
        forEach<T>([&](T& i) {
            if (!hit && &i != except && (i.sprite || i.mask) && shape.touches(i.contactShape())) hit = &i;
        });
        return hit;
    }
    template <class T> void destroyAll() {
        forEach<T>([](T& i) { i.destroy(); });
    }
    // By id: nullptr once the instance is destroyed.
    Instance* find(InstanceId id) const;
    template <class T> T* find(InstanceId id) const {
        Instance* p = find(id);
        return p && p->type()->isA(T::staticType()) ? static_cast<T*>(p) : nullptr;
    }
    // Calls user event n of every instance of T.
    template <class T> void userEvent(int n) {
        forEach<T>([n](T& i) { i.onUserEvent(n); });
    }
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }
    int liveCount() const;

    // --- Input state -------------------------------------------------------------------------------
    // Held for this step: down now, or pressed at some moment of this step's input. A press and
    // release that both fall within one step (a quick click, a key tap, a trackpad's tap) count
    // as a hold of that step, exactly as a press held for one step does. Between frames these
    // report what is down now.
    bool touchHeld() const { return touchHeld_ || touchTapped_; }
    bool keyHeld(int key) const { return keysHeld_.count(key) > 0 || keysTapped_.count(key) > 0; }
    // Where the touch is, on the room: a touch on the window's bars outside the room is clamped
    // onto the room's edge, and touchOnRoom() tells that it lay outside, where no instance is
    // under it.
    double touchX() const { return touchX_; }
    double touchY() const { return touchY_; }
    bool touchOnRoom() const { return touchOnRoom_; }
    // What is held from frame to frame: the touch, where it is, and the keys down.
    struct HeldInput {
        bool touch = false;
        bool onRoom = true;
        double x = 0, y = 0;
        std::set<int> keys;
        bool operator==(const HeldInput&) const = default;
    };
    HeldInput heldInput() const { return {touchHeld_, touchOnRoom_, touchX_, touchY_, keysHeld_}; }
    void setHeldInput(const HeldInput& held);

    // --- Contacts ----------------------------------------------------------------------------------
    // A pair the contact pass reports: `self` registered for the type of `other`.
    struct Contact {
        Instance* self;
        Instance* other;
    };
    // Every pair in contact now, in the order the contact pass delivers them (creation order of
    // the handler, then of the other). The pass runs this in each frame; tools and tests may too.
    void findContacts(std::vector<Contact>& out);
    // For measuring tools: called in each frame's contact pass with the pairs it found, before any
    // is delivered, while every instance stands as the pass saw it.
    using ContactWatch = std::function<void(World&, const std::vector<Contact>&)>;
    void setContactWatch(ContactWatch watch) { contactWatch_ = std::move(watch); }

    // --- Drawing ---------------------------------------------------------------------------------
    const DisplayList& displayList() const { return *front_; }
    // Whether the last frame drew exactly what the frame before it drew (a window need not show
    // it again). Valid until the next frame runs.
    bool drewAsBefore() const { return front_->drawsLike(*back_); }
    // The last complete frame, kept for pictures of the screen (the pause overlay).
    std::shared_ptr<const DisplayList> lastFrame() const { return front_; }
    DrawState& drawState() { return drawState_; }
    TextMeasure measure() { return TextMeasure(*metrics_); }
    bool debugOverlay = false; // bounding boxes, frame counter, instance counts

    // --- Tracing ----------------------------------------------------------------------------------
    bool tracing() const { return trace_ != nullptr; }
    void trace(nlohmann::ordered_json event); // adds the frame number

    void noteDestroyed(Instance& inst);

protected:
    // Hooks for the game: after a room has started; the frame's input; the room a room change
    // enters; drawing over everything (after draw end); the
    // game's own state reset on restart (the room's instances are gone by then).
    virtual void onRoomStarted() {}
    // The input a frame runs: given what the platform delivered for it (a replay answers with
    // input of its own). The answer must live until the frame has run.
    virtual const FrameInput& frameInput(const FrameInput& delivered) { return delivered; }
    // A room change, once the room left has ended and before the next one is entered: the room
    // to enter (`next` unless the game goes elsewhere).
    virtual const RoomDef& roomToEnter(const RoomDef& next) { return next; }
    virtual void drawOverlays(Draw& d);
    virtual void onRestart() {}
    const RoomDef* firstRoom() const { return firstRoom_; }

private:
    void adopt(std::unique_ptr<Instance> inst, double px, double py);
    void enterRoom(const RoomDef& room);
    void leaveRoom(bool keepPersistent);
    void beginStepPhase();
    void alarmPhase();
    void inputPhase(const FrameInput& input);
    void stepPhase();
    void motionPhase();
    void outsideRoomNotices();
    void collisionPhase();
    void gatherContacts();
    bool rankContactCandidates();
    void sortSweep();
    bool wantsContact(std::uint32_t self, std::uint32_t other) const;
    void boundsMeet(std::uint32_t a, std::uint32_t b);
    void orderContacts();
    void contactsInOrder(std::vector<Contact>& out) const;
    void endStepPhase();
    void animationPhase();
    void drawPhase();
    void sortDrawOrder();
    Motion stepMotion(const Instance& i) const;
    void removeDestroyed();
    template <class F> void eachActive(F&& fn) {
        const std::size_t n = instances_.size(); // instances created during a phase wait for the next
        for (std::size_t i = 0; i < n; ++i) {
            Instance* p = instances_[i].get();
            if (!p->destroyed_ && !p->frozen) fn(*p);
        }
    }

    std::vector<std::unique_ptr<Instance>> instances_;
    std::unordered_map<InstanceId, Instance*> byId_;
    // The live instances in draw order as of the last frame; instances created from order
    // drawOrderNext_ on have not joined it yet.
    std::vector<Instance*> drawOrder_;
    std::uint64_t drawOrderNext_ = 0;
    // The contact pass (world_contacts.cpp). This frame's candidates by rank (creation order):
    // the instance, its contact bounds and flags. The sweep list, sorted by left edge as of the
    // last frame (instances from order sweepNext_ on have not joined it), and this frame's
    // candidates in its order. contactOrder_ holds the last pass's contacts in delivery order.
    struct SweepEntry { // sixteen bytes: the sort moves them whole
        double left;    // of the contact bounds, as last seen
        Instance* inst;
    };
    static constexpr std::uint32_t kNoContact = 0xFFFFFFFFu;
    static constexpr std::uint8_t kHandles = 1, kMasked = 2; // registered for a type; has contact masks
    std::vector<Instance*> contactRanked_;
    std::vector<Rect> contactBounds_;
    bool boxesKept_ = false; // every active instance's keptBox_ is its bbox() now
    std::vector<std::uint8_t> contactFlags_;
    std::vector<SweepEntry> sweep_;
    std::uint64_t sweepNext_ = 0;
    std::vector<Rect> swept_; // and one box beyond them all
    std::vector<std::uint32_t> sweptRank_;
    std::vector<std::uint64_t> meetingPairs_; // places in sweep order, one above the other
    std::vector<std::uint64_t> contacts_, contactsByOther_, contactOrder_;
    std::vector<std::uint32_t> byOther_, byHandler_; // counts, then places, by rank
    InstanceId nextId_ = 100001;
    std::uint64_t nextOrder_ = 0;

    const RoomDef* room_ = nullptr;
    const RoomDef* firstRoom_ = nullptr;
    const RoomDef* pendingRoom_ = nullptr;
    bool endRequested_ = false, restartRequested_ = false, ended_ = false;
    std::int64_t frame_ = 0;
    Background background_;

    bool touchHeld_ = false;
    bool touchTapped_ = false; // pressed during this frame's input (cleared at its end)
    bool touchOnRoom_ = true;
    double touchX_ = 0, touchY_ = 0;
    std::set<int> keysHeld_;
    std::set<int> keysTapped_; // pressed during this frame's input (cleared at its end)
    void moveTouch(double x, double y);

    Random rng_, fxRng_;
    SilentAudio silent_;
    QuietServices quiet_;
    EstimatedFontMetrics estimated_;
    DiskStorage disk_;
    Audio* audio_ = &silent_;
    Services* services_ = &quiet_;
    FontMetrics* metrics_ = &estimated_;
    StorageFlush* storage_ = &disk_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::set<std::string> missingSprites_;
    TraceSink* trace_ = nullptr;
    ContactWatch contactWatch_;

    // The frame being drawn and the last complete one; swapped after each draw so no frame is
    // copied. A picture still held elsewhere (the pause overlay) is never drawn over.
    std::shared_ptr<DisplayList> front_ = std::make_shared<DisplayList>();
    std::shared_ptr<DisplayList> back_ = std::make_shared<DisplayList>();
    DrawState drawState_;
};

} // namespace engine

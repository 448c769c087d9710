// The session between a game and its backend: every piece hooked up while it runs, the game
// unhooked from all of them before the backend goes, input and drawing through the backend, and
// the storage told of every settings write that reached the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "save/settings_file.hpp"
#include "tools/temp_dir.hpp"

namespace {

// What the fake backend saw.
struct Seen {
    // Written only by the backend's destructor, so this record has to outlive the backend.
    bool unhookedBeforeBackendWent = false;
    std::vector<std::filesystem::path> flushed;
    const engine::DisplayList* drawn = nullptr;
    int drawnW = 0, drawnH = 0;
};

class FakeBackend final : public engine::Backend {
public:
    FakeBackend(engine::World& world, Seen& seen, bool withAtlas)
        : world_(world), seen_(seen), renderer_(seen), storage_(seen) {
        if (withAtlas) atlas_ = std::make_shared<engine::SpriteAtlas>();
    }
    // The members still exist while this body runs, so their addresses can be compared with what
    // the world now hands out. One piece still hooked up is enough to make the result false. The
    // world must outlive the backend for this to work.
    ~FakeBackend() override {
        seen_.unhookedBeforeBackendWent = &world_.audio() != &audio_ && &world_.services() != &services_ &&
                                          &world_.fontMetrics() != &fonts_ && &world_.storage() != &storage_;
    }

    engine::Audio& audio() override { return audio_; }
    engine::Services& services() override { return services_; }
    engine::FontMetrics& fontMetrics() override { return fonts_; }
    std::shared_ptr<const engine::SpriteAtlas> atlas() override { return atlas_; }
    engine::FrameRenderer& renderer() override { return renderer_; }
    engine::InputSource& input() override { return input_; }
    engine::StorageFlush& storage() override { return storage_; }
    engine::Tasks& tasks() override { return tasks_; }

    struct Renderer final : engine::FrameRenderer {
        explicit Renderer(Seen& s) : seen(s) {}
        bool draw(const engine::DisplayList& frame, int roomW, int roomH, double, std::string&) override {
            // Keeps the address alone, so the test can tell whether the game's own list was passed
            // on; the list is not read here.
            seen.drawn = &frame, seen.drawnW = roomW, seen.drawnH = roomH;
            return true;
        }
        Seen& seen;
    };
    struct Input final : engine::InputSource {
        // Events are added to those already in the frame and the queue is emptied, so each is
        // delivered once. A false result asks to leave, and keeps doing so while the flag is set.
        bool poll(engine::FrameInput& out, int, int) override {
            out.events.insert(out.events.end(), queued.begin(), queued.end());
            queued.clear();
            return !leave;
        }
        std::vector<engine::InputEvent> queued;
        bool leave = false;
    };
    struct Storage final : engine::StorageFlush {
        explicit Storage(Seen& s) : seen(s) {}
        void flush(const std::filesystem::path& file) override { seen.flushed.push_back(file); }
        Seen& seen;
    };

    engine::World& world_;
    Seen& seen_;
    engine::SilentAudio audio_;
    engine::QuietServices services_;
    engine::EstimatedFontMetrics fonts_;
    std::shared_ptr<engine::SpriteAtlas> atlas_;
    Renderer renderer_;
    Input input_;
    Storage storage_;
    engine::InlineTasks tasks_;
};

// A session on the fake backend, with its settings in `dataDir`.
struct Fixture {
    // The session calls the function with its game to get a backend. The session owns that
    // backend; the plain pointer kept here is good only while the session lives.
    explicit Fixture(const std::filesystem::path& dataDir, bool withAtlas = false)
        : session(std::make_unique<app::Session>(game::GameConfig{dataDir}, [this, withAtlas](game::Game& g) {
              auto b = std::make_unique<FakeBackend>(g, seen, withAtlas);
              backend = b.get();
              return b;
          })) {}
    // The order of these three matters. The function above writes to the first two while the
    // session is being built, so they must be initialised before it. They are also destroyed after
    // it, when the backend's destructor has made its last entry in seen.
    Seen seen;
    FakeBackend* backend = nullptr;
    std::unique_ptr<app::Session> session;
};

TEST(Session, TheGamePlaysThroughEveryPieceAndIsUnhookedBeforeTheBackendGoes) {
    tools_test::TempDir dir;
    Fixture f(dir.path() / "data", true);
    ASSERT_TRUE(f.session->opened());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data")); // made for the settings file
    game::Game& game = f.session->game();
    EXPECT_EQ(&game.audio(), &f.backend->audio_);
    EXPECT_EQ(&game.services(), &f.backend->services_);
    EXPECT_EQ(&game.fontMetrics(), &f.backend->fonts_);
    EXPECT_EQ(&game.storage(), &f.backend->storage_);
    ASSERT_NE(f.backend->atlas_, nullptr);
    EXPECT_EQ(game.atlas(), f.backend->atlas_.get());
    // Ends the backend too, so f.backend must not be used from here on; only seen is still good.
    f.session.reset();
    EXPECT_TRUE(f.seen.unhookedBeforeBackendWent);
}

TEST(Session, InputComesFromTheBackendAndALeaveEndsTheGameAfterItsNextFrame) {
    tools_test::TempDir dir;
    Fixture f(dir.path());
    game::Game& game = f.session->game();
    game.begin();
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::KeyDown;
    down.key = engine::keys::Down;
    f.backend->input_.queued = {down};
    engine::FrameInput in;
    f.session->pollInput(in);
    ASSERT_EQ(in.events.size(), 1u);
    // A polled event takes effect when the frame runs: the key counts as held after this call.
    game.runFrame(in);
    EXPECT_TRUE(game.keyHeld(engine::keys::Down));
    EXPECT_FALSE(game.ended());

    f.backend->input_.leave = true;
    engine::FrameInput last;
    f.session->pollInput(last);
    EXPECT_FALSE(game.ended()); // the game's end events run in its next frame
    game.runFrame(last);
    EXPECT_TRUE(game.ended());

    std::string error;
    EXPECT_TRUE(f.session->draw(1.0, error));
    // The same address means that the backend got the game's current list and not a copy.
    EXPECT_EQ(f.seen.drawn, &game.displayList());
    EXPECT_EQ(f.seen.drawnW, game.roomWidth());
    EXPECT_EQ(f.seen.drawnH, game.roomHeight());
}

TEST(Session, TheStorageIsToldOfEverySettingsWriteThatReachedTheFile) {
    tools_test::TempDir dir;
    {
        Fixture f(dir.path());
        game::Game& game = f.session->game();
        {
            auto access = game.saves().open();
            access.writeString("Settings", "sound", "1");
        }                                       // closed: written
        { auto nothing = game.saves().open(); } // read only: nothing written
        {
            // Closed by hand and then destroyed at the end of the block, which must count as one
            // write and not two.
            auto access = game.saves().open();
            access.writeNumber("Settings", "music", 0);
            access.close();
        }
        // Two entries for three accesses: one for the write finished by leaving its block, one for
        // the write closed by hand, and none for the access that wrote nothing.
        EXPECT_EQ(f.seen.flushed, (std::vector<std::filesystem::path>(2, game.settingsPath())));
    }
    {
        // A file stands where the settings folder should be: no write reaches a file.
        const std::filesystem::path blocked = dir.write("blocked", "");
        // No folder can be made below a plain file, yet the session must still be built and the
        // write attempted without a throw.
        Fixture f(blocked / "data");
        {
            auto access = f.session->game().saves().open();
            access.writeString("Settings", "sound", "0");
        }
        EXPECT_TRUE(f.seen.flushed.empty());
    }
}

} // namespace

// The credits screen: draw_url's box, colours and click, the link lines opening their addresses
// through the services, the website button and the back key.
#include <gtest/gtest.h>

#include "engine/gui_label.hpp"
#include "screens/credits/draw_url.hpp"
#include "screens/credits/o_credits_ctr.hpp"
#include "screens/credits/o_link.hpp"
#include "screens/credits/o_websiteButton.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/web_addresses.hpp"
#include "startup/gui_settings.hpp"

using namespace game;
using menu_support::MenuFixture;

// The point (100, 50) stays fixed and a 40 by 10 box is laid around it. Left and Top put the box
// to the right and below, Center and Middle spread it by 20 and 5 each way, and Right and Bottom
// end it at the point.
TEST(DrawUrl, TheBoxFollowsBothAlignments) {
    using H = engine::HAlign;
    using V = engine::VAlign;
    struct Case {
        H h;
        V v;
        // In the order left, top, right, bottom.
        engine::Rect box;
    };
    for (const Case c :
         {Case{H::Left, V::Top, {100, 50, 140, 60}}, Case{H::Center, V::Middle, {80, 45, 120, 55}},
          Case{H::Right, V::Bottom, {60, 40, 100, 50}}}) {
        const engine::Rect b = linkBox(100, 50, 40, 10, c.h, c.v);
        EXPECT_EQ(b.left, c.box.left);
        EXPECT_EQ(b.top, c.box.top);
        EXPECT_EQ(b.right, c.box.right);
        EXPECT_EQ(b.bottom, c.box.bottom);
    }
}

TEST(DrawUrl, BlueRedUnderThePointerAndAClickIsReportedUndrawn) {
    // draw_url needs no game or room here: it draws into a bare list, which can then be read
    // command by command.
    engine::DisplayList list;
    engine::DrawState state;
    engine::EstimatedFontMetrics metrics;
    engine::Draw d(list, state, metrics);
    const auto font = engine::Font::drawn(1, "DejaVu Sans", false, 12);
    d.setFont(font.get());
    // Measured with the same font and metrics as the drawing, so the pointer positions below
    // follow the box whatever size the text comes out at.
    const double w = d.textWidth("Website"), h = d.textHeight("Website");

    // The two numbers after the alignments are the pointer and the last argument is the click. At
    // (0, 0) the pointer is left of the box, which starts at x = 20.
    EXPECT_FALSE(draw_url(d, "Website", 20, 100, engine::HAlign::Left, engine::VAlign::Middle, 0, 0, false));
    ASSERT_EQ(list.cmds.size(), 1u);
    EXPECT_EQ(list.cmds.back().color, kLinkColor);
    EXPECT_FALSE(draw_url(d, "Website", 20, 100, engine::HAlign::Left, engine::VAlign::Middle, 20 + w / 2,
                          100, false));
    EXPECT_EQ(list.cmds.back().color, kLinkHoverColor);
    EXPECT_EQ(state.halign, engine::HAlign::Left);
    EXPECT_EQ(state.valign, engine::VAlign::Middle) << "the alignment stays set";
    // Just outside the box (its bottom edge is exclusive): blue again.
    EXPECT_FALSE(draw_url(d, "Website", 20, 100, engine::HAlign::Left, engine::VAlign::Middle, 25,
                          100 + h / 2, false));
    EXPECT_EQ(list.cmds.back().color, kLinkColor);
    // Remembered so that the click below can be shown to add no command.
    const std::size_t drawn = list.cmds.size();
    EXPECT_TRUE(draw_url(d, "Website", 20, 100, engine::HAlign::Left, engine::VAlign::Middle, 25, 100, true));
    EXPECT_EQ(list.cmds.size(), drawn) << "not drawn in the frame of its click";
    EXPECT_EQ(state.color, kLinkHoverColor) << "the colour stays set";
}

// Only the last part of the host counts. A path or port after it makes no difference, and a mail
// address is judged by what follows the @. So a.example:8080 leads nowhere, while example.org and
// a.example.com do lead somewhere.
TEST(LeadsSomewhere, PlaceholdersUnderDotExampleAndEmptyAddressesLeadNowhere) {
    for (const std::string_view a : {"", "https://www.ovraballoon.example", "hello@ovraballoon.example",
                                     "https://example/x", "https://a.example:8080/privacy"})
        EXPECT_FALSE(leadsSomewhere(a)) << a;
    for (const std::string_view a : {"https://www.ovra.test", "hello@ovra.test",
                                     "https://example.org/privacy", "https://a.example.com/"})
        EXPECT_TRUE(leadsSomewhere(a)) << a;
}

// With the build's placeholders the lines are plain small print: no link colour, nothing opens,
// no keyboard stop and no website button.
TEST(Credits, PlaceholderAddressesArePlainTextThatOpensNothing) {
    MenuFixture f;
    f.bootMenu();
    f.game->gotoRoom(rm_credits());
    f.frames(1);
    const auto links = o_credits_ctr::links();
    // The pointer rests on the second line, which would turn red if it were a link. The colour
    // check below thus covers hovering too.
    f.moveTo(30, links[1].y);
    for (const auto& l : links) {
        EXPECT_FALSE(l.opens);
        const auto drawn = f.texts(l.text);
        // Exactly one drawing for each text, so no second, link-coloured copy can lie over the
        // plain one.
        ASSERT_EQ(drawn.size(), 1u) << l.text;
        EXPECT_EQ(drawn[0].color, CreditLineSettings{}.textColor) << l.text;
        f.tap(30, l.y);
    }
    EXPECT_TRUE(f.menuServices.urls.empty());
    EXPECT_FALSE(f.game->exists<o_link>());
    EXPECT_FALSE(f.one<o_websiteButton>().visible);
}

TEST(Credits, EachLineOpensItsAddressOnceAndTheButtonTheWebsite) {
    // Set up before webAddresses() is read and the room is entered, so the lines and the expected
    // values come from the same addresses.
    menu_support::RealAddresses real;
    const WebAddresses& a = webAddresses();
    MenuFixture f;
    f.bootMenu();
    f.game->gotoRoom(rm_credits());
    f.frames(1);
    const auto links = o_credits_ctr::links();
    f.moveTo(30, links[1].y); // hover: the contact line turns red
    bool red = false;
    // The display list holds the whole screen, so the line is picked out by its text and its hover
    // colour together.
    for (const auto& c : f.game->displayList().cmds)
        red = red || (c.text == links[1].text && c.color == kLinkHoverColor);
    EXPECT_TRUE(red);
    for (const auto& l : links)
        f.tap(30, l.y);
    // The order is that of the taps, top entry of links() first. The mail address is opened with
    // mailto: in front, the other two as they are.
    const std::vector<std::string> opened{a.website, "mailto:" + a.contactMail, a.privacyPolicy};
    EXPECT_EQ(f.menuServices.urls, opened);
    // Frames without a new tap must leave the list at three entries.
    f.frames(3);
    EXPECT_EQ(f.menuServices.urls.size(), 3u) << "a click opens once";
    f.tapOn(f.one<o_websiteButton>());
    // The button adds a fourth entry that repeats the first line's address.
    EXPECT_EQ(f.menuServices.urls.back(), a.website);
    EXPECT_EQ(f.texts("Version 2").size(), 1u);
    const engine::GuiLabel& credit = f.one<engine::GuiLabel>();
    EXPECT_EQ(credit.textColor, (engine::Color{64, 64, 64}));
    f.key(engine::keys::Back);
    EXPECT_EQ(f.roomName(), "rm_start");
}

#pragma once
// The achievements screen: the sixteen achievements, eight a page, each with its badge (its
// earned or its locked look), its name, how it is earned and the date it was. The page buttons
// and Left and Right turn the pages; the back key goes to the title.
#include "screens/buttons/o_pageButton.hpp"
#include "startup/game.hpp"

namespace game {

class o_ctr_achievements : public GameObject, public Pager {
    OVRA_OBJECT(o_ctr_achievements, GameObject)
public:
    static constexpr int kPerPage = 8;
    static constexpr int kPages = 2;
    int page = 0;

    // Characters bought before the records were kept still earn their achievement here.
    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    void turnPage(int step) override;
};

} // namespace game

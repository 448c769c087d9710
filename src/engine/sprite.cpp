#include "engine/sprite.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& dataDir, std::string& error) {
    std::ifstream in(dataDir / "atlas.json");
    if (!in) {
        error = "cannot open " + (dataDir / "atlas.json").string();
        return nullptr;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "atlas.json is not valid JSON";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    try {
        atlas->scale_ = doc.value("scale", 1.0);
        for (const auto& p : doc.at("pages"))
            atlas->pages_.push_back(dataDir / p.get<std::string>());
        atlas->onDemand_.assign(atlas->pages_.size(), false);
        for (const auto& i : doc.value("onDemand", nlohmann::json::array()))
            if (const int p = i.get<int>(); p >= 0 && p < static_cast<int>(atlas->pages_.size()))
                atlas->onDemand_[static_cast<std::size_t>(p)] = true;
        for (const auto& [name, s] : doc.at("sprites").items()) {
            SpriteInfo info;
            info.name = name;
            info.width = s.at("w").get<double>();
            info.height = s.at("h").get<double>();
            info.originX = s.at("origin").at(0).get<double>();
            info.originY = s.at("origin").at(1).get<double>();
            const auto& m = s.at("mask");
            info.mask = {m.at(0).get<double>(), m.at(1).get<double>(), m.at(2).get<double>(),
                         m.at(3).get<double>()};
            for (const auto& f : s.at("frames")) {
                SpriteFrame fr;
                fr.page = f.value("page", 0);
                fr.x = f.at("x").get<int>();
                fr.y = f.at("y").get<int>();
                fr.w = f.at("w").get<int>();
                fr.h = f.at("h").get<int>();
                fr.ox = f.value("ox", 0.0);
                fr.oy = f.value("oy", 0.0);
                fr.tw = f.value("tw", info.width);
                fr.th = f.value("th", info.height);
                fr.opaque = f.value("opaque", false);
                if (f.contains("vis")) {
                    fr.visLeft = f["vis"].at(0).get<double>();
                    fr.visRight = f["vis"].at(1).get<double>();
                } else {
                    fr.visRight = info.width;
                }
                info.frames.push_back(fr);
            }
            atlas->sprites_.emplace(name, std::move(info));
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("atlas.json: ") + e.what();
        return nullptr;
    }
    return atlas;
}

Sprite SpriteAtlas::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteAtlas::add(SpriteInfo info) {
    auto name = info.name;
    sprites_.insert_or_assign(std::move(name), std::move(info));
}

} // namespace engine

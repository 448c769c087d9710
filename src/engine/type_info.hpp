#pragma once
// Object types know their name and their parent, so a query for a parent type also finds every
// instance of a derived type, and traces name types by their game names.

namespace engine {

struct TypeInfo {
    const char* name;
    const TypeInfo* parent;
    bool isA(const TypeInfo* t) const {
        for (const TypeInfo* p = this; p; p = p->parent)
            if (p == t) return true;
        return false;
    }
};

} // namespace engine

// Put in the public part of every object type: OVRA_OBJECT(o_balloon, GameObject)
#define OVRA_OBJECT(Self, Parent)                                                                           \
public:                                                                                                      \
    static const ::engine::TypeInfo* staticType() {                                                          \
        static const ::engine::TypeInfo info{#Self, Parent::staticType()};                                   \
        return &info;                                                                                        \
    }                                                                                                        \
    const ::engine::TypeInfo* type() const override { return staticType(); }

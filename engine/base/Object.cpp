#include "engine/base/Object.h"

#include <vector>

namespace engine {
namespace {

std::size_t liveObjects = 0;

std::vector<Object*>& pool() {
    // Never destroyed: objects may still be made while other statics are torn down.
    static auto* objects = new std::vector<Object*>();
    return *objects;
}

// A destructor may take and drop references to its own object; the count must not reach zero a second time.
constexpr int REFERENCES_WHILE_DYING = 1 << 20;

}  // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
    if (lifeline_) {
        lifeline_->object = nullptr;
        drop(lifeline_);
    }
}

std::size_t Object::liveCount() {
    return liveObjects;
}

void Object::release() {
    if (--references_ > 0) return;
    references_ = REFERENCES_WHILE_DYING;
    if (lifeline_) lifeline_->object = nullptr;
    delete this;
}

detail::Lifeline* Object::lifeline() {
    if (!lifeline_) lifeline_ = new detail::Lifeline{references_ >= REFERENCES_WHILE_DYING ? nullptr : this, 1};
    return lifeline_;
}

void Object::drop(detail::Lifeline* lifeline) {
    if (--lifeline->holders == 0) delete lifeline;
}

void ReleasePool::adopt(Object* object) {
    pool().push_back(object);
}

void ReleasePool::hold(Object* object) {
    object->retain();
    adopt(object);
}

void ReleasePool::drain() {
    // Destructors may make new objects.
    while (!pool().empty()) {
        for (Object* object : std::exchange(pool(), {})) object->release();
    }
}

}  // namespace engine

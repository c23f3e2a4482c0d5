/*
 * Makes an empty scene, or one already holding a given node; null content leaves it empty.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create() {
    return make<Scene>();
}

Scene* Scene::create(Node* content, std::optional<int> z, std::optional<int> tag) {
    Scene* scene = create();
    scene->addChild(content, z, tag);
    return scene;
}

}  // namespace engine

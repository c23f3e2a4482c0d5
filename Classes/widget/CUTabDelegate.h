#pragma once

namespace tarnox {

class CUTabDelegate {
public:
    virtual ~CUTabDelegate() = default;

    /// A tab was chosen, by the player or by `CUTab::selectTab`; also when it already was the chosen one.
    virtual void selectTab(int /*index*/) {}
};

}  // namespace tarnox

/*
 * Collects one event in a dictionary: the constructor sets "clicked" and "who", the chainable
 * setters add their keys, and `send` passes the record to `CUAdapter::SDKBuy`.
 */
#include "Helper/SdkReport.h"

#include "Helper/CUAdapter.h"

namespace tarnox {

SdkReport::SdkReport(Who who, int clicked) : record_{{"clicked", clicked}, {"who", who}} {}

SdkReport& SdkReport::level(int stageId) {
    record_.set("level", stageId);
    return *this;
}

SdkReport& SdkReport::diamonds(int form, int amount) {
    record_.set("diamond_form", form).set("m_consume_diamond", amount);
    return *this;
}

void SdkReport::send() const {
    CUAdapter::SDKBuy(record_);
}

}  // namespace tarnox

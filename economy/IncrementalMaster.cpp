// IncrementalMaster - the published slot and the check of the authored curve.
#include "economy/IncrementalMaster.h"

#include "platform/content/SettingError.h"


namespace Orvane::MoreStuff {

Ref<IncrementalMaster> IncrementalMaster::_instance;

Ref<IncrementalMaster> IncrementalMaster::Active() { return _instance; }

const FloatCurve& IncrementalMaster::MasterCurve() {
    static const FloatCurve none;
    if (IncrementalMaster* master = _instance.Get()) return master->masterCurve;
    return none;
}

void IncrementalMaster::OnSettingsLoaded(const ComponentRegistry&) {
    if (auto problem = masterCurve.KeyProblem()) throw SettingError("masterCurve.keys", *problem);
}

void IncrementalMaster::OnCreate() {
    if (!_instance.IsAlive()) _instance = RefTo<IncrementalMaster>();
}

}  // namespace Orvane::MoreStuff

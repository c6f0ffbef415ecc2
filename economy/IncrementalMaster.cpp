// IncrementalMaster - the published slot and the check of the authored curve.
#include "economy/IncrementalMaster.h"

#include "platform/content/SettingError.h"

namespace Orvane::MoreStuff {

Ref<IncrementalMaster> IncrementalMaster::Active(World& world) { return _instance.In(world); }

const FloatCurve& IncrementalMaster::MasterCurve(World& world) {
    // Static because a reference is returned: the empty curve must outlive the call, and worlds
    // without a live master share it.
    static const FloatCurve none;
    if (IncrementalMaster* master = _instance.In(world).Get()) return master->masterCurve;
    return none;
}

void IncrementalMaster::OnSettingsLoaded(const ComponentRegistry&) {
    if (auto problem = masterCurve.KeyProblem()) throw SettingError("masterCurve.keys", *problem);
}

void IncrementalMaster::OnCreate() {
    // An unset slot and one whose master was destroyed both fail this test, so the next master
    // created takes over.
    if (!_instance.In(GetWorld()).IsAlive()) _instance = RefTo<IncrementalMaster>();
}

}  // namespace Orvane::MoreStuff

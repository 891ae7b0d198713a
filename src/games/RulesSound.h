#pragma once

// The immediate answer of the rules to a click, played at once through the
// application's sound player: a click for a selection made, changed or
// cancelled, a beep for a refused click.
namespace RulesSound {

void Click();
void Beep();

} // namespace RulesSound

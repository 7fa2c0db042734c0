#pragma once
// A folder no layer declares: the include check must refuse it.

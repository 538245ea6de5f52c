#pragma once
// Every action of the engine.
#include "actions/Action.h"
#include "actions/ActionCamera.h"
#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

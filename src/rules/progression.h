#pragma once
// Every progression rule at once: the DBTool operations added by this module and the plain
// functions the lobby panels call.
#include "rules/achievements.h"
#include "rules/challenge.h"
#include "rules/daily_tasks.h"
#include "rules/discount.h"
#include "rules/item_icon.h"
#include "rules/ownership.h"
#include "rules/part_rules.h"
#include "rules/payment.h"
#include "rules/services.h"
#include "rules/sign_in.h"

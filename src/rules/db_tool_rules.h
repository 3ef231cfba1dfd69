#pragma once
// DBTool::… — the one facade that reaches every content table accessor and progression
// operation by its familiar name. The accessors and cell conversions live in tables/db_tool.h;
// each rule lives in its own rules file, in namespace rules, and is only named here.
#include "rules/achievements.h"
#include "rules/challenge.h"
#include "rules/daily_tasks.h"
#include "rules/discount.h"
#include "rules/item_icon.h"
#include "rules/ownership.h"
#include "rules/part_rules.h"
#include "rules/sign_in.h"
#include "tables/db_tool.h"

namespace DBTool {

using rules::AchieveProgress;
using rules::AchieveValue;
using rules::AdDiscountMillisLeft;
using rules::BuyCar;
using rules::BuyMap;
using rules::ChooseAdDiscount;
using rules::DailyTaskValue;
using rules::FitLastPartLevel;
using rules::FitNextPartLevel;
using rules::GetDis;
using rules::GetItemIcon;
using rules::GetNextLevelCost;
using rules::GetPartParam;
using rules::GetSignInReward;
using rules::HasAchieveRedPoint;
using rules::HasCompletedTask;
using rules::IsAchieveCompleted;
using rules::IsAdDiscountActive;
using rules::IsAdDiscountCar;
using rules::IsCarMaxLevel;
using rules::IsCarUnLock;
using rules::IsMapUnLock;
using rules::IsPartMaxLevel;
using rules::ItemIcon;
using rules::kAdDiscountMillis;
using rules::kSignInLoopDays;
using rules::RacingOver;
using rules::RandomDailyTask;
using rules::RefreshAchieveData;
using rules::RefreshAchieveState;
using rules::RefreshTaskData;
using rules::RequestPartUpgrade;
using rules::SetDis;
using rules::SignInCheckDay;
using rules::SignInPage;
using rules::SignInReward;
using rules::SignInSlot;
using rules::TaskProgress;
using rules::TodayNumber;
using rules::TodaySignIn;
using rules::UpdateAchieveData;
using rules::UpdateDailyData;
using rules::UpdateJiangLi;
using rules::UpgradePart;
using rules::UpgradePartByVideo;

}  // namespace DBTool

#pragma once
// Trimtab's captions, English / Chinese, in the order the window shows them. The group caption
// and the Exit button are Chinese in both languages, as the tool has always shown them.

#include "model/text_pair.h"

#include <string_view>

namespace corvane::setuptool::texts {

using model::TextPair;

inline constexpr std::string_view kWindowTitle = "Trimtab";
inline constexpr TextPair kGroupCaption{"机器配置", "机器配置"};
inline constexpr TextPair kRadioTypeLabel{"Radio Type", "机型"};
inline constexpr TextPair kFrequencyLabel{"Frequency", "频段"};
inline constexpr TextPair kAreaCodeLabel{"Area Code", "销售区号"};
inline constexpr TextPair kManufactureCodeLabel{"Manufacture Code", "生产批号"};
inline constexpr TextPair kSerialNumberLabel{"Serial Number", "序列号"};
inline constexpr TextPair kProductionDateLabel{"Producted Date", "出厂日期"};
inline constexpr TextPair kVersionLabel{"Version", "固件版本"};
inline constexpr TextPair kPasswordLabel{"Program PassWord", "写频密码"};
inline constexpr TextPair kRadioOption{"Radio", "收音机"};
inline constexpr TextPair kUpendOption{"Upend", "倒放"};
inline constexpr TextPair kFactoryOption{"Factory", "工厂模式"};
inline constexpr TextPair kSquelch2Option{"Squelch 2(Otherwise Squelch 1)", "静噪2(不选择为静噪1)"};
inline constexpr TextPair kRemoteAlarmOption{"Remote Theft Alarming", "远程报警功能"};
inline constexpr TextPair kStunOption{"Stun", "遥晕"};
inline constexpr TextPair kKillOption{"Kill", "遥毙"};
inline constexpr TextPair kPortLabel{"Com Port:", "串口选择:"};
inline constexpr TextPair kReadButton{"&Read", "读出(&R)"};
inline constexpr TextPair kWriteButton{"&Write", "写入(&W)"};
inline constexpr TextPair kExitButton{"退出", "退出"};

} // namespace corvane::setuptool::texts

#pragma once
// Os textos do próprio Qt (diálogo de arquivo, botões padrão, menus de contexto) em português.
class QCoreApplication;

// Instala as traduções pt_BR do Qt (pacote qt6-translations-l10n); false quando não as acha.
bool CarregarTraducoesQt(QCoreApplication& aplicacao);

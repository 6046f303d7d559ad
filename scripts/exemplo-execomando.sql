/* O banco de exemplo do Execomando: algumas tabelas de negócio com linhas, para ver o executor
   aberto sobre algo. As tabelas de direitos vêm de launcher/direitos.sql. */

CREATE TABLE CLIENTES (
  ID     INTEGER NOT NULL PRIMARY KEY,
  NOME   VARCHAR(80) NOT NULL,
  EMAIL  VARCHAR(120),
  CIDADE VARCHAR(60)
);

CREATE TABLE PRODUTOS (
  ID        INTEGER NOT NULL PRIMARY KEY,
  DESCRICAO VARCHAR(80) NOT NULL,
  PRECO     NUMERIC(12, 2) NOT NULL
);

CREATE TABLE PEDIDOS (
  ID         INTEGER NOT NULL PRIMARY KEY,
  CLIENTE_ID INTEGER NOT NULL REFERENCES CLIENTES (ID),
  PRODUTO_ID INTEGER NOT NULL REFERENCES PRODUTOS (ID),
  QUANTIDADE INTEGER NOT NULL,
  DATA       DATE NOT NULL
);
COMMIT;

INSERT INTO CLIENTES VALUES (1, 'Ana Beatriz Souza', 'ana.souza@exemplo.com.br', 'Curitiba');
INSERT INTO CLIENTES VALUES (2, 'Bruno Carvalho', 'bruno@exemplo.com.br', 'Recife');
INSERT INTO CLIENTES VALUES (3, 'Cecília Antunes', NULL, 'Porto Alegre');
INSERT INTO CLIENTES VALUES (4, 'Diego Fernandes', 'diego.f@exemplo.com.br', 'Belém');
INSERT INTO CLIENTES VALUES (5, 'Élida Moraes', 'elida@exemplo.com.br', 'São Paulo');

INSERT INTO PRODUTOS VALUES (1, 'Caderno universitário 200 folhas', 24.90);
INSERT INTO PRODUTOS VALUES (2, 'Caneta esferográfica azul', 2.35);
INSERT INTO PRODUTOS VALUES (3, 'Mochila escolar', 159.00);
INSERT INTO PRODUTOS VALUES (4, 'Calculadora científica', 89.99);

INSERT INTO PEDIDOS VALUES (1, 1, 1, 3, '2024-02-05');
INSERT INTO PEDIDOS VALUES (2, 1, 2, 10, '2024-02-05');
INSERT INTO PEDIDOS VALUES (3, 2, 3, 1, '2024-02-11');
INSERT INTO PEDIDOS VALUES (4, 4, 4, 2, '2024-03-01');
INSERT INTO PEDIDOS VALUES (5, 5, 1, 1, '2024-03-09');
COMMIT;
